// The voice-search panel against a fake speech client: its views, pressing and releasing the
// microphone (and the panel), what each report of the client does, and the desktop's default
// client, which has no microphone.

#include "Classes/Search/PXVoiceSearchController.h"
#include "platform/foundation/PXClock.h"
#include "platform/services/PXSpeechRecognizer.h"
#include "platform/uikit/CALayer.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UILabel.h"
#include "support/PXTestSupport.h"
#include "support/PXUITestHarness.h"

#include <gtest/gtest.h>

namespace {

// A recognizer that records what the panel asks of it and reports what a test tells it to.
class VoiceFakeRecognizer : public PXSpeechRecognizer
{
public:
    using PXSpeechRecognizer::PXSpeechRecognizer;
    // These count the calls the panel makes. The tests compare them after each press and release
    // to tell a stop from a cancel.
    int starts = 0;
    int stops = 0;
    int cancels = 0;
    // The fake never reports anything by itself. Every text, result, failure or cancellation in
    // these tests comes from calling the listener directly.
    void startListening() override
    {
        ++starts;
        setListening(true);
    }
    void stopListening() override
    {
        ++stops;
        setListening(false);
    }
    // Unlike stopListening, this only counts the call and leaves the listening flag as it was.
    void cancel() override { ++cancels; }
};

// The object given to the panel as its owner. results gathers every map the panel's callback hands
// over, so an empty list means no recording reached it.
class VoiceOwner : public QObject
{
public:
    QList<QVariantMap> results;
};

} // namespace

class VoiceSearchPanelTest : public PXTestCase
{
protected:
    void SetUp() override
    {
        PXTestCase::SetUp();
        // With the clock fixed, time passes only through PXClock::advance, so each hold lasts
        // exactly the milliseconds a test gives it.
        PXClock::setFixed(1700000000000);
        // The factory must be installed before the panel is built. It hands each recognizer's
        // unique_ptr to its caller and keeps only a non-owning pointer in made, so the last entry
        // belongs to the newest recording.
        PXSpeechRecognizer::setFactory([this](PXSpeechRecognizer::Kind kind, const QString &key) {
            auto r = std::make_unique<VoiceFakeRecognizer>(kind, key);
            made.append(r.get());
            return r;
        });
        window = pxui::makeWindow();
        owner = std::make_unique<VoiceOwner>();
        VoiceOwner *o = owner.get();
        // The callback holds a raw pointer to the owner. The closing test resets the owner and
        // then reports a result, so it relies on the panel not calling back once the owner is
        // gone.
        panel = new PXVoiceSearchController(o, [o](const QVariantMap &result) { o->results.append(result); });
        panel->setFrame(QRectF(0, 0, 1024, 768));
        window->addSubview(panel);
        // upDataview builds the views and settle lets layout finish. The layout test reads frames
        // computed from these 1024 by 768 bounds.
        panel->upDataview();
        pxui::settle();
    }
    void TearDown() override
    {
        // The QPointer yields null if the panel has already deleted itself, and deleting null does
        // nothing. The panel goes before the window, and the factory is cleared so later tests get
        // the default client.
        delete panel.data();
        window.reset();
        PXSpeechRecognizer::setFactory({});
        PXClock::useSystemClock();
        PXTestCase::TearDown();
    }
    // This is null until the first press creates a recognizer. Tests assert it before
    // dereferencing.
    VoiceFakeRecognizer *recognizer() const { return made.isEmpty() ? nullptr : made.last(); }
    QPointF microphonePoint() const { return pxui::centerOf(panel->microphoneButton()); }
    // Presses the microphone, holds it `ms` (on the panel's clock), lifts the finger.
    void holdMicrophone(int ms)
    {
        pxui::press(window.get(), microphonePoint());
        PXClock::advance(ms);
        pxui::release(window.get(), microphonePoint());
    }
    // These are the signs of an idle panel after any ending of a recording. Only the title differs
    // between endings.
    void expectIdleAgain(const QString &title)
    {
        EXPECT_FALSE(panel->isYes());
        EXPECT_EQ(panel->labletitle()->text(), title);
        EXPECT_TRUE(panel->microphoneButton()->isEnabled());
        EXPECT_EQ(panel->microphoneImageName(), QStringLiteral("voiceonpress.png"));
    }

    std::unique_ptr<UIWindow> window;
    std::unique_ptr<VoiceOwner> owner;
    // A QPointer, so a panel that deletes itself leaves null here instead of a dangling pointer.
    QPointer<PXVoiceSearchController> panel;
    QList<VoiceFakeRecognizer *> made;
};

TEST_F(VoiceSearchPanelTest, ViewsAreLaidOutFromTheBounds)
{
    UIButton *microphone = panel->microphoneButton();
    EXPECT_EQ(microphone->frame(), QRectF(423, 478, 177, 177));
    EXPECT_EQ(pxui::findByTag(panel, PXVoiceSearchController::kMicrophoneTag), microphone);
    EXPECT_EQ(panel->closeButton()->frame(), QRectF(975, 25, 34, 34));
    EXPECT_EQ(panel->labletitle()->frame(), QRectF(0, 403, 1024, 25));
    EXPECT_EQ(panel->labletitle()->text(), QStringLiteral("Hi,请说出您要找什么"));
    // The hint is drawn from the example list rather than fixed, so only membership is checked.
    EXPECT_TRUE(PXVoiceSearchController::exampleTexts().contains(panel->lablenexttitle()->text()));
    EXPECT_EQ(panel->labelpress()->text(), QStringLiteral("请长按屏幕说话"));
    EXPECT_EQ(panel->labelpress()->frame(), QRectF(0, 628, 1024, 25));

    // The credit line ends its first part 10 points right of the centre; the rest follows.
    const QList<UILabel *> credit = panel->creditLabels();
    ASSERT_EQ(credit.size(), 3);
    // The centre of the 1024-wide panel is 512, and 512 + 10 gives 522.
    EXPECT_DOUBLE_EQ(credit[0]->frame().right(), 522);
    EXPECT_DOUBLE_EQ(credit[1]->frame().left(), credit[0]->frame().right());
    EXPECT_DOUBLE_EQ(credit[2]->frame().left(), credit[1]->frame().right());
    EXPECT_EQ(credit[1]->textColor(), QColor(50, 200, 190));
    EXPECT_EQ(credit[0]->frame().y(), 738);
    // clippedText lists texts that do not fit their labels. The failure message joins them for
    // reading.
    const QStringList clipped = pxui::clippedText(panel, QRectF(0, 0, 1024, 768));
    EXPECT_TRUE(clipped.isEmpty()) << clipped.join(QStringLiteral("; ")).toStdString();
    pxui::saveSnapshot(window.get(), QStringLiteral("voice_search_idle"));
}

TEST_F(VoiceSearchPanelTest, AHeldRecordingIsDeliveredToTheOwner)
{
    pxui::press(window.get(), microphonePoint());
    ASSERT_TRUE(recognizer());
    EXPECT_EQ(recognizer()->kind(), PXSpeechRecognizer::Kind::Semantic);
    EXPECT_EQ(recognizer()->appKey(), QStringLiteral("dummy-speech_app_key"));
    EXPECT_EQ(recognizer()->partnerName(), QStringLiteral("dummy-speech_partner_name"));
    EXPECT_TRUE(recognizer()->location());
    // The panel is its own recognizer's listener, so the reports below reach the panel's handlers
    // directly.
    EXPECT_EQ(recognizer()->listener(), panel.data());
    EXPECT_EQ(recognizer()->starts, 1);
    EXPECT_TRUE(panel->isYes());
    EXPECT_EQ(panel->labletitle()->text(), QStringLiteral("正在录音..."));
    EXPECT_EQ(panel->lablenexttitle()->text(), QStringLiteral("松开手即可完成"));
    EXPECT_TRUE(panel->labelpress()->isHidden());
    EXPECT_FALSE(panel->microphoneButton()->isEnabled());
    pxui::settle();
    pxui::saveSnapshot(window.get(), QStringLiteral("voice_search_recording"));

    // The finger lifts off the button it disabled: the recording stops and is worked on.
    PXClock::advance(1500);
    // 1500 ms is past the half-second limit, so the release stops the recognizer instead of
    // cancelling it (400 ms cancels in a later test).
    pxui::release(window.get(), microphonePoint());
    EXPECT_EQ(recognizer()->stops, 1);
    EXPECT_EQ(recognizer()->cancels, 0);
    EXPECT_EQ(panel->labletitle()->text(), QStringLiteral("正在处理中..."));
    EXPECT_TRUE(panel->lablenexttitle()->isHidden());
    EXPECT_EQ(panel->microphoneImageName(), QStringLiteral("voicegoing.png"));
    // The spin is stored on the button's layer under this key. Being cumulative, each turn adds to
    // the rotation of the last.
    const auto spin = panel->microphoneButton()->layer()->animationForKey(QStringLiteral("spinAnimation"));
    ASSERT_TRUE(spin);
    EXPECT_EQ(spin->keyPath, QStringLiteral("transform.rotation.z"));
    EXPECT_TRUE(spin->cumulative);

    // The recognised text comes before the result. The delivered map pairs the result serialised
    // as JSON with the last text, and delivery removes the panel from its superview.
    recognizer()->listener()->speechRecognizerDidRecognizeText(QStringLiteral("白色的耐克运动鞋"));
    recognizer()->listener()->speechRecognizerDidReceiveResult(QVariantMap{{QStringLiteral("service"), QStringLiteral("search")}});
    ASSERT_EQ(owner->results.size(), 1);
    EXPECT_EQ(owner->results[0].value(QStringLiteral("voice_json")).toString(), QStringLiteral(R"({"service":"search"})"));
    EXPECT_EQ(owner->results[0].value(QStringLiteral("voice_string")).toString(), QStringLiteral("白色的耐克运动鞋"));
    EXPECT_FALSE(panel->superview());
    EXPECT_FALSE(panel->isYes());
}

TEST_F(VoiceSearchPanelTest, EveryEndingOfARecording)
{
    // One entry per way a recording can end, with the title the panel must show afterwards.
    struct Case {
        const char *name;
        std::function<void(PXSpeechRecognizerListener *)> report;
        QString title;
        // A failure shows the press line and hides the hint; a result that could not be used
        // shows a new example in the hint and leaves the press line as the recording left it.
        bool failure = true;
    };
    const QList<Case> cases{
        {"a result that is no dictionary", [](PXSpeechRecognizerListener *l) { l->speechRecognizerDidReceiveResult(QVariantList{1, 2}); },
         QStringLiteral("语音未能识别，请重试"), false},
        {"a cancellation", [](PXSpeechRecognizerListener *l) { l->speechRecognizerDidCancel(); }, QStringLiteral("语音未能识别，请重试")},
        {"code 0", [](PXSpeechRecognizerListener *l) { l->speechRecognizerDidFail(0); }, QStringLiteral("服务器错误")},
        {"code 1", [](PXSpeechRecognizerListener *l) { l->speechRecognizerDidFail(1); }, QStringLiteral("网络错误或者网络未启动")},
        {"code 2", [](PXSpeechRecognizerListener *l) { l->speechRecognizerDidFail(2); }, QStringLiteral("录音设备错误")},
        {"code 4", [](PXSpeechRecognizerListener *l) { l->speechRecognizerDidFail(4); }, QStringLiteral("语音太长")},
        {"code 7", [](PXSpeechRecognizerListener *l) { l->speechRecognizerDidFail(7); }, QStringLiteral("未知的错误")},
        {"a negative code", [](PXSpeechRecognizerListener *l) { l->speechRecognizerDidFail(-1); }, QStringLiteral("未知的错误")},
    };
    // Each pass holds the microphone again, so every case starts from a fresh recording and a new
    // recognizer.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // 2000 ms is past the half-second limit, so this ends in a stop and the panel waits for a
        // report.
        holdMicrophone(2000);
        // Partial texts and the volume change nothing on screen.
        recognizer()->listener()->speechRecognizerDidReceivePartialText(QStringLiteral("白色"));
        recognizer()->listener()->speechRecognizerDidUpdateVolume(40);
        EXPECT_EQ(panel->labletitle()->text(), QStringLiteral("正在处理中..."));
        c.report(recognizer()->listener());
        expectIdleAgain(c.title);
        EXPECT_EQ(panel->labelpress()->isHidden(), !c.failure);
        EXPECT_EQ(panel->lablenexttitle()->isHidden(), c.failure);
        EXPECT_TRUE(panel->superview());
    }
    EXPECT_TRUE(owner->results.isEmpty());
    // One recognizer per case shows that each press builds a new one rather than reusing the last.
    EXPECT_EQ(made.size(), cases.size());
}

TEST_F(VoiceSearchPanelTest, AReleaseWithinHalfASecondCancels)
{
    // 400 ms is under half a second, so the release cancels and the panel shows the retry title at
    // once.
    holdMicrophone(400);
    EXPECT_EQ(recognizer()->cancels, 1);
    expectIdleAgain(QStringLiteral("语音未能识别，请重试"));
    EXPECT_FALSE(panel->labelpress()->isHidden());
    // A late result of the cancelled recording with no text still reaches the owner, with an
    // empty text.
    recognizer()->listener()->speechRecognizerDidReceiveResult(QVariantMap{{QStringLiteral("rc"), 0}});
    ASSERT_EQ(owner->results.size(), 1);
    // The text is compared as a QVariant, so it must be present as an empty string and not
    // missing.
    EXPECT_EQ(owner->results[0].value(QStringLiteral("voice_string")), QVariant(QString(QLatin1String(""))));
}

TEST_F(VoiceSearchPanelTest, HoldingThePanelRecordsWithTheButtonLeftEnabled)
{
    // This point is away from the microphone button. Recording starts, but the button is not
    // disabled and shows its pressed image.
    pxui::press(window.get(), QPointF(100, 100));
    EXPECT_TRUE(panel->isYes());
    EXPECT_TRUE(panel->microphoneButton()->isEnabled());
    EXPECT_EQ(panel->microphoneImageName(), QStringLiteral("voicepress.png"));
    PXClock::advance(900);
    // 900 ms is past the half-second limit, so the release counts as a stop.
    pxui::release(window.get(), QPointF(100, 100));
    EXPECT_EQ(recognizer()->stops, 1);
    EXPECT_EQ(panel->labletitle()->text(), QStringLiteral("正在处理中..."));
    // A second release does nothing more.
    panel->voiceBtnDown();
    EXPECT_EQ(recognizer()->stops, 1);
}

TEST_F(VoiceSearchPanelTest, ClosingLeavesFromAnyStateAndAGoneOwnerHearsNothing)
{
    pxui::press(window.get(), microphonePoint());
    // The listener is kept before closing, so a report can still be sent after the panel has gone.
    PXSpeechRecognizerListener *listener = recognizer()->listener();
    // The close button works during a recording: the panel leaves the window and is no longer
    // recording.
    ASSERT_TRUE(pxui::tap(panel->closeButton()));
    EXPECT_FALSE(panel->superview());
    EXPECT_FALSE(panel->isYes());
    // The owner goes away: a late result reaches nobody.
    owner.reset();
    // With the owner destroyed, this report must neither call back nor bring the panel back. The
    // test passes only if it neither crashes nor shows the panel again.
    listener->speechRecognizerDidReceiveResult(QVariantMap{{QStringLiteral("a"), 1}});
    EXPECT_FALSE(panel->superview());
}

TEST_F(VoiceSearchPanelTest, TheDesktopClientHasNoMicrophone)
{
    // Clearing the factory makes the panel use its default client, which has no microphone.
    PXSpeechRecognizer::setFactory({});
    pxui::press(window.get(), microphonePoint());
    EXPECT_EQ(panel->labletitle()->text(), QStringLiteral("正在录音..."));
    // The default client ends the recording by itself. This waits up to 2000 ms for the panel to
    // go idle with the device-error title.
    ASSERT_TRUE(pxui::runUntil([&] { return !panel->isYes(); }, 2000));
    expectIdleAgain(QStringLiteral("录音设备错误"));
    EXPECT_FALSE(panel->labelpress()->isHidden());
    PXClock::advance(2000);
    // Releasing after the panel is already idle leaves the error title in place.
    pxui::release(window.get(), microphonePoint());
    EXPECT_EQ(panel->labletitle()->text(), QStringLiteral("录音设备错误"));
}
