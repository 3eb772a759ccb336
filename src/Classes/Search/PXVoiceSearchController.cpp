/*
 * Full-screen voice-search overlay: a dimmed layer with a close button, prompt lines, a large
 * microphone button and a credit line. A recording starts on a press of the microphone or of the
 * overlay and ends when the finger lifts; isYes_ marks a recording in progress, so only the first
 * end acts. The semantic recognizer answers through the speechRecognizer callbacks. A map result
 * becomes compact JSON, which goes with the stored text to the action before the overlay removes
 * itself. Failures, cancels and too-short recordings show an error and reset the microphone.
 */
#include "Classes/Search/PXVoiceSearchController.h"

#include "Classes/Search/PXSearchService.h"
#include "platform/foundation/PXClock.h"
#include "platform/foundation/PXLog.h"
#include "platform/foundation/PXSettings.h"
#include "platform/uikit/CALayer.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UILabel.h"

#include <QJsonDocument>
#include <QRandomGenerator>

#include <algorithm>
#include <cmath>

namespace {

const QColor kVoiceCreditColor(50, 200, 190);
const char *const kVoiceIdleImage = "voiceonpress.png";
const char *const kVoicePressedImage = "voicepress.png";
const char *const kVoiceBusyImage = "voicegoing.png";

// The microphone button, which the panel disables while a recording runs: the finger that
// pressed it still ends the recording when it lifts, even though a disabled control sends no
// touch-up events of its own.
class VoiceMicrophoneButton : public UIButton
{
public:
    using UIButton::UIButton;
    std::function<void()> onLift;

    // wasEnabled is read before the base handler, which may change the state, and the guarded self
    // notices the button being deleted during that handler, so onLift never runs on a destroyed
    // object.
    void touchesEnded(const UITouchSet &touches, UIEvent *event) override
    {
        const bool wasEnabled = isEnabled();
        QPointer<UIButton> self(this);
        UIButton::touchesEnded(touches, event);
        if (self && !wasEnabled && onLift)
            onLift();
    }
    void touchesCancelled(const UITouchSet &touches, UIEvent *event) override
    {
        const bool wasEnabled = isEnabled();
        QPointer<UIButton> self(this);
        UIButton::touchesCancelled(touches, event);
        if (self && !wasEnabled && onLift)
            onLift();
    }
};

// Each voice label is transparent, centred, in 14-point type and already added to parent; callers
// only keep the returned pointer.
UILabel *voiceLabel(UIView *parent, const QRectF &frame, const QString &text, const QColor &color)
{
    auto *label = new UILabel(frame);
    label->setBackgroundColor(Qt::transparent);
    label->setTextColor(color);
    label->setFont(UIFont::systemFontOfSize(14));
    label->setTextAlignment(NSTextAlignment::Center);
    label->setText(text);
    parent->addSubview(label);
    return label;
}

} // namespace

// The frame starts empty; upDataview lays out from bounds, so the frame must be set before it
// runs.
PXVoiceSearchController::PXVoiceSearchController(QObject *delegate, Action action)
    : UIView(QRectF()), delegate_(delegate), action_(std::move(action))
{
}

// Clearing both recognizers' listeners keeps a callback made while they are torn down from
// reaching this half-destroyed view.
PXVoiceSearchController::~PXVoiceSearchController()
{
    if (serviceVoice_)
        serviceVoice_->releaseService();
    for (PXSpeechRecognizer *r : {semanticRecognizer_.get(), oneboxRecognizer_.get()})
        if (r)
            r->setListener(nullptr, nullptr);
}

// textRoom picks index 0, 1 or 2 at random, so this list must keep at least three entries.
QStringList PXVoiceSearchController::exampleTexts()
{
    return {QStringLiteral("例如：300到400元的连衣裙"), QStringLiteral(" 例如：白色的耐克运动鞋"),
            QStringLiteral(" 例如：诺贝尔获奖作品")};
}

// Codes 0 to 4 have their own text; any other code, negative ones included, gets the unknown-error
// text.
QString PXVoiceSearchController::errorText(qint32 code)
{
    switch (code) {
    case 0:
        return QStringLiteral("服务器错误");
    case 1:
        return QStringLiteral("网络错误或者网络未启动");
    case 2:
        return QStringLiteral("录音设备错误");
    case 3:
        return QStringLiteral("语音未能识别，请重试");
    case 4:
        return QStringLiteral("语音太长");
    default:
        return QStringLiteral("未知的错误");
    }
}

// Adds a fresh set of subviews on each call, so it runs once, after the frame is set. Positions
// hang from the bottom edge (H - 365 down to H - 30) and the horizontal centre, so a taller view
// moves the whole stack down.
void PXVoiceSearchController::upDataview()
{
    const double W = bounds().width();
    const double H = bounds().height();
    setBackgroundColor(Qt::transparent);
    auto *overlay = new UIView(QRectF(0, 0, W, H));
    overlay->setBackgroundColor(Qt::black);
    overlay->setAlpha(0.8);
    // The overlay takes no touches, so presses on the dimmed area reach this view's touchesBegan
    // and start a recording.
    overlay->setUserInteractionEnabled(false);
    overlay->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    addSubview(overlay);

    close_ = new UIButton(QRectF(W - 49, 25, 34, 34));
    close_->setBackgroundImage(UIImage::imageNamed(QStringLiteral("closevoice.png")));
    close_->addTarget(this, [this](UIControl *, UIEvent *) { backgotoViewcontroller(); }, UIControlEventTouchUpInside);
    addSubview(close_);

    const unsigned flexible = UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight;
    labletitle_ = voiceLabel(this, QRectF(0, H - 365, W, 25), QStringLiteral("Hi,请说出您要找什么"), Qt::white);
    lablenexttitle_ = voiceLabel(this, QRectF(0, H - 335, W, 25), QString(), Qt::white);
    for (UILabel *l : {labletitle_.data(), lablenexttitle_.data()}) {
        l->setNumberOfLines(0);
        l->setAutoresizingMask(flexible);
    }
    textRoom();

    // The TouchDown target starts the recording and disables the button. A disabled button sends
    // no touch-up events, so onLift ends the recording then; the touch-up targets cover a button
    // that is still enabled.
    auto *microphone = new VoiceMicrophoneButton(QRectF(W / 2 - 89, H - 290, 177, 177));
    microphone->onLift = [this] { voiceBtnDown(); };
    microphone_ = microphone;
    microphone_->setTag(kMicrophoneTag);
    setMicrophoneImage(QString::fromLatin1(kVoiceIdleImage), false);
    setMicrophoneImage(QString::fromLatin1(kVoicePressedImage), true);
    microphone_->addTarget(this, [this](UIControl *, UIEvent *) { voiceSearchBtn(); }, UIControlEventTouchDown);
    microphone_->addTarget(this, [this](UIControl *, UIEvent *) { voiceBtnDown(); },
                           UIControlEventTouchUpInside | UIControlEventTouchUpOutside | UIControlEventTouchCancel);
    addSubview(microphone_);

    auto *icon = new UIButton(QRectF(W / 2 - 13, H - 225, 25, 45));
    icon->setBackgroundImage(UIImage::imageNamed(QStringLiteral("voiceBtn.png")));
    icon->setShowsTouchWhenHighlighted(true);
    // The icon lies above the microphone but takes no touches, so presses over it still reach the
    // microphone.
    icon->setEnabled(false);
    icon->setUserInteractionEnabled(false);
    addSubview(icon);

    labelpress_ = voiceLabel(this, QRectF(0, H - 140, W, 25), QStringLiteral("请长按屏幕说话"), Qt::white);

    // The credit line: "语音搜索技术由" ends 10 points right of the centre, the service's name
    // and "提供" follow it, each label as wide as its text.
    const QFont font = UIFont::systemFontOfSize(14);
    const QString name = PXSettings::text(QStringLiteral("speech_service_name"));
    // Example: with W = 768 and a first text 98 points wide, "语音搜索技术由" spans x 296 to 394, the
    // name starts at 394 and "提供" follows the name.
    double x = W / 2 + 10;
    // 20 points high, or a line of the font where that is taller, so no text is cut.
    const double lineHeight = std::max(20.0, UIFont::lineHeight(font));
    const QList<QPair<QString, QColor>> parts{{QStringLiteral("语音搜索技术由"), Qt::white},
                                              {name, kVoiceCreditColor},
                                              {QStringLiteral("提供"), Qt::white}};
    for (int i = 0; i < parts.size(); ++i) {
        const double width = PXTextMeasure::sizeOfText(parts[i].first, font, 1000, NSLineBreakMode::ByWordWrapping, 1).width();
        if (i == 0)
            x -= width;
        credit_.append(voiceLabel(this, QRectF(x, H - 30, width, lineHeight), parts[i].first, parts[i].second));
        x += width;
    }
}

// Also records the name last set for that state in micNormalName_ or micHighlightedName_.
void PXVoiceSearchController::setMicrophoneImage(const QString &name, bool highlighted)
{
    microphone_->setBackgroundImage(UIImage::imageNamed(name),
                                    highlighted ? UIControlStateHighlighted : UIControlStateNormal);
    (highlighted ? micHighlightedName_ : micNormalName_) = name;
}

void PXVoiceSearchController::textRoom()
{
    if (lablenexttitle_)
        lablenexttitle_->setText(exampleTexts().at(int(QRandomGenerator::global()->bounded(3u))));
}

std::unique_ptr<PXSpeechRecognizer> PXVoiceSearchController::newRecognizer(PXSpeechRecognizer::Kind kind)
{
    auto recognizer = PXSpeechRecognizer::create(
        kind, PXSettings::text(QStringLiteral("speech_app_key")));
    recognizer->setPartnerName(PXSettings::text(QStringLiteral("speech_partner_name")));
    // One location object is made on first use and shared by every recognizer this view creates.
    if (!location_)
        location_ = std::make_shared<PXSpeechLocation>();
    recognizer->setLocation(location_);
    recognizer->setListener(this, this);
    return recognizer;
}

void PXVoiceSearchController::startSemanticRecording(bool start)
{
    if (!start) {
        if (semanticRecognizer_)
            semanticRecognizer_->stopListening();
        return;
    }
    // The old recognizer's listener is cleared before it is replaced, so a late callback from it
    // cannot reach this view and mix into the new recording.
    if (semanticRecognizer_)
        semanticRecognizer_->setListener(nullptr, nullptr);
    semanticRecognizer_ = newRecognizer(PXSpeechRecognizer::Kind::Semantic);
    semanticRecognizer_->startListening();
    // The start time lets voiceBtnDown reject recordings shorter than kShortestRecordingMs.
    date_start_ = PXClock::nowMSecs();
}

void PXVoiceSearchController::startOneboxRecording(bool start)
{
    if (!start) {
        if (oneboxRecognizer_)
            oneboxRecognizer_->stopListening();
        return;
    }
    if (oneboxRecognizer_)
        oneboxRecognizer_->setListener(nullptr, nullptr);
    oneboxRecognizer_ = newRecognizer(PXSpeechRecognizer::Kind::OneBox);
    oneboxRecognizer_->startListening();
}

void PXVoiceSearchController::startRecording(bool fromButton)
{
    isYes_ = true;
    startSemanticRecording(true);
    if (labelpress_)
        labelpress_->setHidden(true);
    if (labletitle_)
        labletitle_->setText(QStringLiteral("正在录音..."));
    if (lablenexttitle_) {
        lablenexttitle_->setText(QStringLiteral("松开手即可完成"));
        lablenexttitle_->setHidden(false);
    }
    if (!microphone_)
        return;
    // A press on the button disables it and shows the pressed picture as its highlighted state. A
    // press on the overlay leaves it enabled and puts the pressed picture in its normal state,
    // since the button is not highlighted then.
    if (fromButton) {
        microphone_->setEnabled(false);
        setMicrophoneImage(QString::fromLatin1(kVoicePressedImage), true);
    } else {
        setMicrophoneImage(QString::fromLatin1(kVoicePressedImage), false);
    }
}

void PXVoiceSearchController::voiceSearchBtn()
{
    startRecording(true);
}

void PXVoiceSearchController::voiceBtnDown()
{
    // Only the first end of a recording acts; onLift, the touch-up targets and this view's touch
    // handlers may each call here, and a lift with no recording running is ignored.
    if (!isYes_)
        return;
    isYes_ = false;
    startSemanticRecording(false);
    if (labletitle_)
        labletitle_->setText(QStringLiteral("正在处理中..."));
    if (lablenexttitle_)
        lablenexttitle_->setHidden(true);
    if (microphone_) {
        microphone_->setEnabled(false);
        setMicrophoneImage(QString::fromLatin1(kVoiceBusyImage), false);
        // One full turn per second, each turn added to the last, with a repeat count large enough
        // to keep spinning while the result is awaited.
        auto spin = CABasicAnimation::animationWithKeyPath(QStringLiteral("transform.rotation.z"));
        spin->toValue = 2 * M_PI;
        spin->duration = 1;
        spin->cumulative = true;
        spin->repeatCount = 2147483648.0;
        microphone_->layer()->addAnimation(spin, QString::fromLatin1(kSpinKey));
    }
    // A date_start_ below zero means no recording has started. A shorter recording is cancelled
    // and sent down the cancel path, which shows the not-recognized text and gives back the idle
    // microphone.
    if (date_start_ >= 0 && PXClock::nowMSecs() - date_start_ < kShortestRecordingMs) {
        if (semanticRecognizer_)
            semanticRecognizer_->cancel();
        speechRecognizerDidCancel();
    }
}

void PXVoiceSearchController::backgotoViewcontroller()
{
    // Clearing isYes_ keeps a lift still to come from acting on a closed overlay.
    isYes_ = false;
    removeFromSuperview();
}

void PXVoiceSearchController::showIdleMicrophone()
{
    if (!microphone_)
        return;
    // Re-enables the button that startRecording or voiceBtnDown disabled, so a new press can start
    // a recording.
    microphone_->setEnabled(true);
    setMicrophoneImage(QString::fromLatin1(kVoiceIdleImage), false);
}

void PXVoiceSearchController::postJsonToView(const QString &json)
{
    // A null string marks a result that was not a map. The overlay stays open, shows the
    // not-recognized text and a new example, and idles the microphone for another try.
    if (json.isNull()) {
        if (labletitle_)
            labletitle_->setText(errorText(PXSpeechRecognizer::NotRecognized));
        if (lablenexttitle_)
            lablenexttitle_->setHidden(false);
        textRoom();
        showIdleMicrophone();
        return;
    }
    if (labelpress_)
        labelpress_->setHidden(false);
    // A null recognized text goes out as an empty string.
    if (strspeech_.isNull())
        strspeech_ = QLatin1String("");
    const QVariantMap result{{QStringLiteral("voice_json"), json}, {QStringLiteral("voice_string"), strspeech_}};
    // The action runs only while both the delegate and the action are set; the overlay closes
    // either way.
    if (delegate_ && action_)
        action_(result);
    isYes_ = false;
    removeFromSuperview();
}

void PXVoiceSearchController::speechRecognizerDidRecognizeText(const QString &text)
{
    // Kept until a result arrives and sent with it as "voice_string". A result with no text
    // recognized before it sends whatever text was stored last, or an empty string.
    strspeech_ = text;
}

void PXVoiceSearchController::speechRecognizerDidReceiveResult(const QVariant &result)
{
    // Only a map result becomes JSON; anything else takes the failure branch of postJsonToView.
    if (result.typeId() != QMetaType::QVariantMap) {
        postJsonToView(QString());
        return;
    }
    const QByteArray json = QJsonDocument::fromVariant(result).toJson(QJsonDocument::Compact);
    postJsonToView(QString::fromUtf8(json));
}

void PXVoiceSearchController::speechRecognizerDidReceivePartialText(const QString &text)
{
    PXLOG(QStringLiteral("partial speech text: %1").arg(text));
}

void PXVoiceSearchController::speechRecognizerDidUpdateVolume(int volume)
{
    PXLOG(QStringLiteral("recording volume: %1").arg(volume));
}

void PXVoiceSearchController::speechRecognizerDidCancel()
{
    // A cancel is reported as a not-recognized failure.
    speechRecognizerDidFail(PXSpeechRecognizer::NotRecognized);
}

void PXVoiceSearchController::speechRecognizerDidFail(qint32 code)
{
    isYes_ = false;
    if (labletitle_)
        labletitle_->setText(errorText(code));
    if (lablenexttitle_)
        lablenexttitle_->setHidden(true);
    // A new example is chosen while its label is hidden, and the press hint shows again so the
    // user can retry.
    textRoom();
    if (labelpress_)
        labelpress_->setHidden(false);
    showIdleMicrophone();
}

void PXVoiceSearchController::touchesBegan(const UITouchSet &touches, UIEvent *event)
{
    Q_UNUSED(touches);
    Q_UNUSED(event);
    // A press that reaches this view records like a press on the microphone, but leaves the button
    // enabled.
    startRecording(false);
}

void PXVoiceSearchController::touchesEnded(const UITouchSet &touches, UIEvent *event)
{
    Q_UNUSED(touches);
    Q_UNUSED(event);
    // Lifting or losing the finger ends the recording; voiceBtnDown ignores it when none is
    // running.
    voiceBtnDown();
}

void PXVoiceSearchController::touchesCancelled(const UITouchSet &touches, UIEvent *event)
{
    Q_UNUSED(touches);
    Q_UNUSED(event);
    voiceBtnDown();
}
