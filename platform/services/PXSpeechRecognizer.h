#pragma once

// The speech-recognition service's client library: recognizers that record the microphone,
// stream the speech to the service and report back to one listener. Two kinds exist: the
// semantic kind, whose answer is a structured result besides the text, and the one-box kind.
//
// No speech client exists on this desktop, so the default recognizer reports at once (on the
// main queue, after startListening returns) that the recording device is not available:
// failure code 2. Tests install a factory of their own recognizers with setFactory() and make
// them report texts, results, partial texts, cancellations and failures.
//
// Main thread only; listeners are called on the main thread and are not owned (a recognizer
// whose listener was cleared or destroyed reports nothing).

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

// What the speech client reports to the owner of a recognizer. Every operation is optional.
class PXSpeechRecognizerListener
{
public:
    virtual ~PXSpeechRecognizerListener() = default;
    // The recognised text of a recording.
    virtual void speechRecognizerDidRecognizeText(const QString &text) { Q_UNUSED(text); }
    // The service's structured result (a map when the service answered one, any value otherwise).
    virtual void speechRecognizerDidReceiveResult(const QVariant &result) { Q_UNUSED(result); }
    virtual void speechRecognizerDidReceivePartialText(const QString &text) { Q_UNUSED(text); }
    virtual void speechRecognizerDidUpdateVolume(int volume) { Q_UNUSED(volume); }
    virtual void speechRecognizerDidCancel() {}
    virtual void speechRecognizerDidFail(qint32 code) { Q_UNUSED(code); }
};

// Where the shopper is, as the client's location record; the client fills nothing by itself.
struct PXSpeechLocation {
    QString city;
    QString address;
    double latitude = 0;
    double longitude = 0;
};

class PXSpeechRecognizer : public QObject
{
    Q_OBJECT
public:
    enum class Kind { Semantic, OneBox };
    // The failure codes the client reports.
    enum FailureCode : qint32 { ServerError = 0, NetworkError = 1, RecorderError = 2, NotRecognized = 3, TooLong = 4 };
    using Factory = std::function<std::unique_ptr<PXSpeechRecognizer>(Kind kind, const QString &appKey)>;

    PXSpeechRecognizer(Kind kind, const QString &appKey);
    ~PXSpeechRecognizer() override;

    // A recognizer of the installed client (the desktop default unless a test set a factory).
    static std::unique_ptr<PXSpeechRecognizer> create(Kind kind, const QString &appKey);
    // Tests: replace the client (an empty factory restores the default).
    static void setFactory(Factory factory);

    Kind kind() const { return kind_; }
    QString appKey() const { return appKey_; }
    QString partnerName() const { return partner_; }
    void setPartnerName(const QString &name) { partner_ = name; }
    std::shared_ptr<PXSpeechLocation> location() const { return location_; }
    void setLocation(std::shared_ptr<PXSpeechLocation> location) { location_ = std::move(location); }
    // The listener is not owned; `guard` is the object whose destruction ends the reports.
    void setListener(PXSpeechRecognizerListener *listener, QObject *guard);
    PXSpeechRecognizerListener *listener() const;
    bool isListening() const { return listening_; }

    virtual void startListening();
    virtual void stopListening();
    virtual void cancel();

protected:
    void setListening(bool on) { listening_ = on; }

private:
    Kind kind_;
    QString appKey_;
    QString partner_;
    std::shared_ptr<PXSpeechLocation> location_;
    PXSpeechRecognizerListener *listener_ = nullptr;
    QPointer<QObject> guard_;
    bool listening_ = false;
};
