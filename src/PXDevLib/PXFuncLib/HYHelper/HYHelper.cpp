/*
 * Lays out strike-through lines over labels, measures text in a given font, redraws images upright
 * at a requested size, and wraps the platform digest for Base64, AES-128-CBC and MD5. The AES
 * overloads without a key read the key text from settings on every call through aesKeyText, so a
 * changed setting applies to the next call. Encryption puts a fresh 16-byte IV in front of the
 * cipher, and decryption splits it off again by position. The modal alert blocks in a nested event
 * loop until its stack-owned delegate records a tapped button or the alert is destroyed.
 */
#include "PXDevLib/PXFuncLib/HYHelper/HYHelper.h"

#include "PXEngine/Common/PXMoney.h"
#include "platform/foundation/PXDigest.h"
#include "platform/foundation/PXJson.h"
#include "platform/foundation/PXPaths.h"
#include "platform/foundation/PXReachability.h"
#include "platform/foundation/PXSettings.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UITextView.h"
#include "platform/uikit/UIView.h"

#include <QDir>
#include <QFontMetricsF>
#include <QPainter>
#include <QRandomGenerator>
#include <QTransform>

#include <cfloat>
#include <cmath>

namespace {

// Grey of 150/255 in each channel, fully opaque, used as the strike-through colour.
const QColor kStrikeColor = QColor::fromRgbF(150.0f / 255.0f, 150.0f / 255.0f, 150.0f / 255.0f, 1.0f);
// Key text used by aesKeyText when the "hyhelper_aes_key" setting is absent.
const QString kDefaultAesKey = QStringLiteral("org.talvex.net.iTab.Morwenna");

// Stops at the first zero byte, so the MD5 of a text with an embedded NUL covers only the part
// before it: "ab\0c" hashes as "ab".
QByteArray utf8UpToZero(const QString &text)
{
    QByteArray bytes = text.toUtf8();
    const qsizetype zero = bytes.indexOf('\0');
    if (zero >= 0)
        bytes.truncate(zero);
    return bytes;
}

} // namespace

void HYHelper::displayImageViewDeleteLine(UIView *lineView, UILabel *label)
{
    // Nothing is placed when either view is missing.
    if (!lineView || !label)
        return;
    const QRectF lf = label->frame();
    const double w = textWidth(label->text(), lf.height(), label->font());
    // The line is capped at the label's width, then gets 2 more points so it overhangs the text;
    // text 40 wide in a 30-wide label gives a 32-point line.
    const double lineWidth = std::min(w, lf.width()) + 2;
    double x;
    switch (label->textAlignment()) {
    case NSTextAlignment::Right:
        // Right alignment puts the line's right end 1 point past the label's right edge.
        x = lf.x() + lf.width() - lineWidth + 1;
        break;
    case NSTextAlignment::Center:
        x = lf.x() + lf.width() * 0.5 - lineWidth * 0.5;
        break;
    default:
        // Left and any other alignment start 1 point left of the label.
        x = lf.x() - 1;
        break;
    }
    // The 1-point line sits at the label's vertical middle.
    lineView->setFrame(QRectF(x, lf.y() + lf.height() * 0.5, lineWidth, 1));
    lineView->setBackgroundColor(kStrikeColor);
    // The line crosses out a former price, never the unavailable wording shown in its place.
    lineView->setHidden(!pxShownIsPrice(label->text()));
}

void HYHelper::displayLabelDeleteLine(UILabel *lineLabel, UILabel *label)
{
    if (!lineLabel || !label)
        return;
    lineLabel->setFont(label->font());
    // One underscore per UTF-16 unit of the text, in the label's font, so sizeToFit makes
    // lineLabel about as long as the text.
    lineLabel->setText(QString(label->text().size(), QLatin1Char('_')));
    lineLabel->sizeToFit();
    const QRectF pf = label->frame();
    QRectF f = lineLabel->frame();
    // Only the horizontal position is set here; the vertical position stays wherever lineLabel
    // already was.
    switch (label->textAlignment()) {
    case NSTextAlignment::Center:
        f.moveLeft(pf.center().x() - f.width() / 2);
        break;
    case NSTextAlignment::Right:
        f.moveLeft(pf.x() + pf.width() - f.width());
        break;
    default:
        f.moveLeft(pf.x() - 1);
        break;
    }
    lineLabel->setFrame(f);
    // Shown whatever the text, unlike displayImageViewDeleteLine.
    lineLabel->setHidden(false);
}

double HYHelper::textWidth(const QString &text, double fitHeight, const QFont &fitFont)
{
    if (text.isEmpty())
        return 0;
    const QFontMetricsF fm(fitFont);
    double width = 0;
    // Each paragraph is measured as one unbroken line and the widest one wins: "ab\nabcd" gives
    // the width of "abcd".
    for (const QString &line : text.split(QLatin1Char('\n')))
        width = std::max(width, fm.horizontalAdvance(line));
    Q_UNUSED(fitHeight);
    return std::ceil(width);
}

double HYHelper::textHeight(const QString &text, double fitWidth, const QFont &fitFont)
{
    if (text.isEmpty())
        return 0;
    const QFontMetricsF fm(fitFont);
    // The rectangle is as tall as a float allows, so only the width makes text wrap; a width below
    // 1 is raised to 1.
    const QRectF r = fm.boundingRect(QRectF(0, 0, std::max(1.0, fitWidth), double(FLT_MAX)),
                                     Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
    return std::ceil(r.height());
}

double HYHelper::heightForTextView(UITextView *textView, const QString &WithText)
{
    if (!textView)
        return 0;
    // 16 is taken off the view's width before measuring and added to the measured height
    // afterwards.
    const double width = textView->bounds().width() - 16;
    return double(float(textHeight(WithText, width, textView->font()) + 16));
}

QImage HYHelper::imageScaleRotate(const QImage &image, UIImageOrientation orientation, double width, double height)
{
    // A null image or a non-positive size gives a null image.
    if (image.isNull() || width <= 0 || height <= 0)
        return QImage();
    QTransform t;
    // Set for the quarter turns, whose upright image has width and height swapped.
    bool quarter = false;
    switch (orientation) {
    case UIImageOrientation::Up:
        break;
    case UIImageOrientation::Down:
        t.rotate(180);
        break;
    case UIImageOrientation::Left:
        t.rotate(-90);
        quarter = true;
        break;
    case UIImageOrientation::Right:
        t.rotate(90);
        quarter = true;
        break;
    case UIImageOrientation::UpMirrored:
        t.scale(-1, 1);
        break;
    case UIImageOrientation::DownMirrored:
        t.scale(1, -1);
        break;
    case UIImageOrientation::LeftMirrored:
        t.rotate(-90);
        t.scale(-1, 1);
        quarter = true;
        break;
    case UIImageOrientation::RightMirrored:
        t.rotate(90);
        t.scale(-1, 1);
        quarter = true;
        break;
    }
    const QImage upright = image.transformed(t);
    // For a quarter turn the canvas is height by width: width 300 and height 200 with Left give a
    // 200 x 300 image. Sizes are rounded to the nearest integer.
    const QSize canvas = quarter ? QSize(int(std::lround(height)), int(std::lround(width)))
                                 : QSize(int(std::lround(width)), int(std::lround(height)));
    // The aspect ratio is ignored, so the picture is stretched to fill the canvas exactly.
    return upright.scaled(canvas, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QString HYHelper::pathDocumentsSearch()
{
    const QString path = PXPaths::documentsDirectory();
    // An empty documents path comes back as a null QString.
    return path.isEmpty() ? QString() : path;
}

QString HYHelper::pathDocumentsHome()
{
    return PXPaths::dataRoot() + QStringLiteral("/Documents");
}

QString HYHelper::encodeByBase64StringWithString(const QString &text)
{
    return PXDigest::base64Encode(text.toUtf8());
}

QString HYHelper::encodeByBase64StringWithData(const QByteArray &data)
{
    return PXDigest::base64Encode(data);
}

QByteArray HYHelper::decodeByBase64DataWithString(const QString &base64)
{
    return PXDigest::base64Decode(base64);
}

QByteArray HYHelper::decodeByBase64DataWithData(const QByteArray &base64)
{
    // The bytes are read as Latin-1, one character per byte, before decoding.
    return PXDigest::base64Decode(QString::fromLatin1(base64));
}

QString HYHelper::decodeByBase64StringWithString(const QString &base64)
{
    return QString::fromUtf8(decodeByBase64DataWithString(base64));
}

QString HYHelper::decodeByBase64StringWithData(const QByteArray &base64)
{
    return QString::fromUtf8(decodeByBase64DataWithData(base64));
}

QString HYHelper::encodeByAES128StringWithString(const QString &text, const QString &withKeyChain)
{
    // A new random 16-byte IV on every call, so the same text encrypts differently each time. It
    // is filled from the system generator four bytes at a time.
    QByteArray iv(16, Qt::Uninitialized);
    QRandomGenerator::system()->generate(reinterpret_cast<quint32 *>(iv.data()),
                                         reinterpret_cast<quint32 *>(iv.data() + iv.size()));
    bool ok = false;
    const QByteArray cipher = PXDigest::aes128Encrypt(text.toUtf8(), PXDigest::aesKeyFromText(withKeyChain),
                                                      PXDigest::Mode::CBC, iv, PXDigest::Padding::PKCS7, &ok);
    if (!ok)
        return QString();
    // The layout is the IV followed by the cipher, all in Base64. Decryption depends on this
    // order. Any encryption failure gives a null QString.
    return PXDigest::base64Encode(iv + cipher);
}

QString HYHelper::decodeByAES128StringWithString(const QString &base64, const QString &withKeyChain)
{
    bool ok = false;
    const QByteArray all = PXDigest::base64Decode(base64, &ok);
    // At least the 16-byte IV plus one 16-byte cipher block is required, so bad Base64 or fewer
    // than 32 bytes gives a null QString.
    if (!ok || all.size() < 32)
        return QString();
    // The first 16 bytes are the IV and the rest is the cipher.
    const QByteArray plain = PXDigest::aes128Decrypt(all.mid(16), PXDigest::aesKeyFromText(withKeyChain),
                                                     PXDigest::Mode::CBC, all.left(16), PXDigest::Padding::PKCS7, &ok);
    if (!ok)
        return QString();
    return QString::fromUtf8(plain);
}

QString HYHelper::aesKeyText()
{
    return PXSettings::text(QStringLiteral("hyhelper_aes_key"), kDefaultAesKey);
}

QString HYHelper::encodeByAES128StringWithString(const QString &text)
{
    return encodeByAES128StringWithString(text, aesKeyText());
}

QString HYHelper::decodeByAES128StringWithString(const QString &base64)
{
    return decodeByAES128StringWithString(base64, aesKeyText());
}

QString HYHelper::encodeByMD5StringWithString(const QString &text)
{
    // The hex from md5 lower-cased.
    return md5(text).toLower();
}

QString HYHelper::md5(const QString &text)
{
    return PXDigest::md5Hex(utf8UpToZero(text), true);
}

QByteArray HYHelper::encodeByMD5DataWithString(const QString &text)
{
    return PXDigest::md5(utf8UpToZero(text));
}

bool HYHelper::networkReachable()
{
    return PXReachability::shared()->isReachable();
}

void HYHelper::ShowAllert(const QString &title, const QString &message)
{
    // A null title or message shows nothing; an empty but non-null text is still shown.
    if (title.isNull() || message.isNull())
        return;
    auto *alert = new UIAlertView(title, message, nullptr, QStringLiteral("确定"));
    alert->show();
    // When show found no window the alert stays invisible and is deleted here; otherwise it is not
    // deleted by this method.
    if (!alert->isVisible())
        delete alert;  // no window took it
}

int caseInsensitiveCompareNumberReverse(const QString &text, const QString &other)
{
    // Both texts are parsed as integers: "10" against "9" gives -1, so 10 sorts first.
    const qint64 a = pxIntegerValue(text);
    const qint64 b = pxIntegerValue(other);
    if (a == b)
        return 0;
    return a > b ? -1 : 1;
}

float HYfloatValue(const QString &text)
{
    QString t = text;
    // Thousands separators are dropped first: "1,234.5" reads as 1234.5.
    t.remove(QLatin1Char(','));
    return pxFloatValue(t);
}

UIAlertViewModalDelegate::UIAlertViewModalDelegate(QEventLoop *currentLoop)
    : m_loop(currentLoop)
{
}

void UIAlertViewModalDelegate::clickedButtonAtIndex(UIAlertView *, int buttonIndex)
{
    // A negative index is stored as 0.
    m_index = unsigned(std::max(0, buttonIndex));
    // Ends the loop that alertViewWithTitle is waiting in. The QPointer is null if that loop is
    // already gone.
    if (m_loop)
        m_loop->quit();
}

unsigned UIAlertViewModal::alertViewWithTitle(const QString &title, const QString &message,
                                              const QString &cancelButtonTitle, const QString &otherButtonTitle)
{
    // The loop and the delegate live on this stack, so they last only as long as this call.
    QEventLoop loop;
    UIAlertViewModalDelegate delegate(&loop);
    QStringList others;
    // An empty other title leaves only the cancel button.
    if (!otherButtonTitle.isEmpty())
        others << otherButtonTitle;
    // A QPointer becomes null if the alert is destroyed while the loop runs, rather than dangling.
    QPointer<UIAlertView> alert = new UIAlertView(title, message, &delegate, cancelButtonTitle, others);
    alert->show();
    if (!alert->isVisible()) {
        // No window to show it in: nobody can answer.
        delete alert.data();
        return 0;
    }
    // If the alert is destroyed without a tap, the loop still ends and the answer stays at the
    // delegate's initial 0.
    QObject::connect(alert.data(), &QObject::destroyed, &loop, &QEventLoop::quit);
    loop.exec();
    // The delegate is about to go out of scope, so a surviving alert is detached from it first.
    if (alert)
        alert->setDelegate(nullptr);
    return delegate.alertViewButtonIndex();
}
