#pragma once

#include "platform/services/PXSpeechRecognizer.h"
#include "platform/uikit/UIView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIButton.h"

#include <QPointer>
#include <QVariantMap>

#include <functional>
#include <memory>

class PXSearchService;

// The full-screen voice-search panel: the shopper holds the microphone button (or the panel)
// and speaks; the panel records through the speech client (PXSpeechRecognizer), shows its state
// in three lines (status, hint, press line) and hands the result to its owner as
// {"voice_json": the structured result's JSON text, "voice_string": the recognised text}, then
// removes itself. A release within half a second of the start cancels the recording.
//
// The owner creates it, gives it a frame and calls upDataview() to build its views; nothing in
// the app opens it yet. The delegate is not owned: the action runs only while it lives. The
// speech client's application key and partner name are settings ("speech_app_key",
// "speech_partner_name"). Main thread only.
class PXVoiceSearchController : public UIView, public PXSpeechRecognizerListener
{
    Q_OBJECT
public:
    using Action = std::function<void(const QVariantMap &result)>;

    static constexpr int kMicrophoneTag = 89300177;
    // A release sooner than this after the start cancels the recording.
    static constexpr qint64 kShortestRecordingMs = 500;
    static constexpr const char *kSpinKey = "spinAnimation";

    // initWith:action:
    PXVoiceSearchController(QObject *delegate, Action action);
    ~PXVoiceSearchController() override;

    // Builds the panel's views from its bounds.
    void upDataview();
    void startSemanticRecording(bool start);
    void startOneboxRecording(bool start);
    // The close button: the panel leaves from any state.
    void backgotoViewcontroller();
    // An example query in the hint line.
    void textRoom();
    // Delivers a result: the JSON text of the structured result, or none (null).
    void postJsonToView(const QString &json);
    // Touch down on the microphone button / a release of it.
    void voiceSearchBtn();
    void voiceBtnDown();

    // The status text of a failure code of the speech client.
    static QString errorText(qint32 code);
    // The three example queries textRoom picks from.
    static QStringList exampleTexts();

    bool isYes() const { return isYes_; }
    QString strspeech() const { return strspeech_; }
    UILabel *labletitle() const { return labletitle_; }
    UILabel *lablenexttitle() const { return lablenexttitle_; }
    UILabel *labelpress() const { return labelpress_; }
    UIButton *microphoneButton() const { return microphone_; }
    UIButton *closeButton() const { return close_; }
    // The bundle names of the microphone button's normal and highlighted backgrounds.
    QString microphoneImageName() const { return micNormalName_; }
    QString microphoneHighlightedImageName() const { return micHighlightedName_; }
    PXSpeechRecognizer *semanticRecognizer() const { return semanticRecognizer_.get(); }
    PXSpeechRecognizer *oneboxRecognizer() const { return oneboxRecognizer_.get(); }
    // The credit line's three labels, left to right.
    QList<UILabel *> creditLabels() const { return credit_; }

    // ---- the speech client's reports ----
    void speechRecognizerDidRecognizeText(const QString &text) override;
    void speechRecognizerDidReceiveResult(const QVariant &result) override;
    void speechRecognizerDidReceivePartialText(const QString &text) override;
    void speechRecognizerDidUpdateVolume(int volume) override;
    void speechRecognizerDidCancel() override;
    void speechRecognizerDidFail(qint32 code) override;

    void touchesBegan(const UITouchSet &touches, UIEvent *event) override;
    void touchesEnded(const UITouchSet &touches, UIEvent *event) override;
    void touchesCancelled(const UITouchSet &touches, UIEvent *event) override;

private:
    std::unique_ptr<PXSpeechRecognizer> newRecognizer(PXSpeechRecognizer::Kind kind);
    void startRecording(bool fromButton);
    void setMicrophoneImage(const QString &name, bool highlighted);
    void showIdleMicrophone();

    QPointer<QObject> delegate_;
    Action action_;
    std::unique_ptr<PXSpeechRecognizer> semanticRecognizer_;
    std::unique_ptr<PXSpeechRecognizer> oneboxRecognizer_;
    std::shared_ptr<PXSpeechLocation> location_;
    std::shared_ptr<PXSearchService> serviceVoice_;
    bool isYes_ = false;
    qint64 date_start_ = -1;
    QString strspeech_;
    QPointer<UILabel> labletitle_;
    QPointer<UILabel> lablenexttitle_;
    QPointer<UILabel> labelpress_;
    QPointer<UIButton> microphone_;
    QPointer<UIButton> close_;
    QList<UILabel *> credit_;
    QString micNormalName_;
    QString micHighlightedName_;
};
