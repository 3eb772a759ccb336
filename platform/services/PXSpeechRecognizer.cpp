/*
 * The default speech recognizer, plus the factory create() consults: a non-empty factory installed
 * with setFactory builds every recognizer, otherwise the default class is made. The default marks
 * itself listening on start, then fails with RecorderError on the next main-queue turn. Reports
 * reach the listener only while its guard object lives.
 */
#include "platform/services/PXSpeechRecognizer.h"

#include "platform/foundation/PXDispatch.h"

namespace {

PXSpeechRecognizer::Factory &speechRecognizerFactory()
{
    static PXSpeechRecognizer::Factory factory;
    return factory;
}

} // namespace

PXSpeechRecognizer::PXSpeechRecognizer(Kind kind, const QString &appKey) : kind_(kind), appKey_(appKey) {}

PXSpeechRecognizer::~PXSpeechRecognizer() = default;

std::unique_ptr<PXSpeechRecognizer> PXSpeechRecognizer::create(Kind kind, const QString &appKey)
{
    if (const Factory &factory = speechRecognizerFactory())
        return factory(kind, appKey);
    return std::make_unique<PXSpeechRecognizer>(kind, appKey);
}

void PXSpeechRecognizer::setFactory(Factory factory)
{
    speechRecognizerFactory() = std::move(factory);
}

void PXSpeechRecognizer::setListener(PXSpeechRecognizerListener *listener, QObject *guard)
{
    listener_ = listener;
    guard_ = guard;
}

PXSpeechRecognizerListener *PXSpeechRecognizer::listener() const
{
    // A null or destroyed guard hides the listener, so no report goes to a listener whose guard is
    // gone.
    return guard_ ? listener_ : nullptr;
}

void PXSpeechRecognizer::startListening()
{
    // No microphone client on this desktop: the recording fails as soon as the caller has
    // finished starting it.
    listening_ = true;
    // The listener is read when the block runs, so one set right after startListening still gets
    // the failure.
    dispatch_main_async(this, [this] {
        listening_ = false;
        if (PXSpeechRecognizerListener *l = listener())
            l->speechRecognizerDidFail(RecorderError);
    });
}

void PXSpeechRecognizer::stopListening()
{
    listening_ = false;
}

void PXSpeechRecognizer::cancel()
{
    listening_ = false;
}
