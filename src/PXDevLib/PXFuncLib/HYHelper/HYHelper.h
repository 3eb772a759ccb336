#pragma once

#include "platform/uikit/UIAlertView.h"

#include <QByteArray>
#include <QEventLoop>
#include <QFont>
#include <QImage>
#include <QPointer>
#include <QString>

class UILabel;
class UITextView;
class UIView;

// How a picture's pixels are stored relative to its upright form.
enum class UIImageOrientation { Up, Down, Left, Right, UpMirrored, DownMirrored, LeftMirrored, RightMirrored };

// Helpers for list cells (strike-through lines over original prices, text sizes) and a few
// utilities around them: Base64, AES and MD5 wrappers, document paths, a reachability probe and
// alerts. Class operations only.
class HYHelper
{
public:
    // Places `lineView` as a 1-point grey strike-through over the text of `label`, shown only
    // while the label shows an amount (not the unavailable wording of a price it cannot read).
    static void displayImageViewDeleteLine(UIView *lineView, UILabel *label);
    // Fills `lineLabel` with one underscore per character of the label's text, over it.
    static void displayLabelDeleteLine(UILabel *lineLabel, UILabel *label);

    // Width of the text on one line per paragraph, within the height.
    static double textWidth(const QString &text, double fitHeight, const QFont &fitFont);
    // Height of the word-wrapped text within the width.
    static double textHeight(const QString &text, double fitWidth, const QFont &fitFont);
    // Height of the text in the text view's font within its width - 16, plus 16.
    static double heightForTextView(UITextView *textView, const QString &WithText);

    // The picture redrawn upright into a canvas of width x height (height x width for the
    // quarter-turn orientations, whose upright form is turned).
    static QImage imageScaleRotate(const QImage &image, UIImageOrientation orientation, double width, double height);

    static QString pathDocumentsSearch();
    static QString pathDocumentsHome();

    static QString encodeByBase64StringWithString(const QString &text);
    static QString encodeByBase64StringWithData(const QByteArray &data);
    static QByteArray decodeByBase64DataWithString(const QString &base64);
    static QByteArray decodeByBase64DataWithData(const QByteArray &base64);
    static QString decodeByBase64StringWithString(const QString &base64);
    static QString decodeByBase64StringWithData(const QByteArray &base64);

    // AES-128-CBC under a key made from the key text, a random IV in front of the cipher,
    // Base64 of both. Decryption gives a null QString for anything it cannot read.
    static QString encodeByAES128StringWithString(const QString &text, const QString &withKeyChain);
    static QString decodeByAES128StringWithString(const QString &base64, const QString &withKeyChain);
    // The same with the key text of the settings ("hyhelper_aes_key").
    static QString encodeByAES128StringWithString(const QString &text);
    static QString decodeByAES128StringWithString(const QString &base64);
    static QString aesKeyText();

    // MD5 of the text's UTF-8 bytes up to the first zero byte.
    static QString encodeByMD5StringWithString(const QString &text);  // lower-case hex
    static QString md5(const QString &text);                          // upper-case hex
    static QByteArray encodeByMD5DataWithString(const QString &text);  // 16 bytes

    static bool networkReachable();
    // A platform alert with the single button "确定" when both texts are given.
    static void ShowAllert(const QString &title, const QString &message);
};

// NSString(Sort)
// Larger numbers first: -1 when `text` reads larger than `other`, 1 when smaller, 0 when equal.
int caseInsensitiveCompareNumberReverse(const QString &text, const QString &other);
// The number after removing every ",".
float HYfloatValue(const QString &text);

// The blocking alert's delegate: stores the tapped index and ends the waiting loop.
class UIAlertViewModalDelegate : public QObject, public UIAlertViewDelegate
{
public:
    explicit UIAlertViewModalDelegate(QEventLoop *currentLoop);
    void clickedButtonAtIndex(UIAlertView *alertView, int buttonIndex) override;
    unsigned alertViewButtonIndex() const { return m_index; }

private:
    QPointer<QEventLoop> m_loop;
    unsigned m_index = 0;
};

// An alert that waits, running a nested event loop on the main thread (timers and network
// answers keep being handled), and answers the index of the tapped button (cancel 0, other 1).
class UIAlertViewModal
{
public:
    static unsigned alertViewWithTitle(const QString &title, const QString &message, const QString &cancelButtonTitle,
                                       const QString &otherButtonTitle);
};
