/*
 * Declares a class whose members are all static and which holds no state, so it is never
 * instantiated. Its functions return ready-made buttons, labels, image views and text fields, and
 * build and show a two-button alert. Its helpers measure text height, read URL query values, make
 * solid-colour images, save and delete images on disk, show an error message and add a line to a
 * view.
 */
#pragma once

#include "platform/uikit/UIControl.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UITextField.h"

#include <QByteArray>
#include <QFont>
#include <QString>

// Forward declarations are enough because these types appear here only as pointers. Code that uses
// the returned objects must include their own headers.
class UIButton;
class UILabel;
class UIImageView;
class UIAlertViewDelegate;

// Ready-styled controls and small helpers of the widget library. Target/action pairs are
// registered for touch-up-inside; the target guards the action.
class UIFactory
{
public:
    static UIButton *newButtonWithTitle(const QString &title, QObject *target, UIControl::Action selector,
                                        const QRectF &frame, const UIImage &image, const UIImage &imagePressed,
                                        float leftCapWidth, float topCapHeight, bool darkTextColor);
    // Same arguments as the overload above, minus the two cap sizes, which that overload takes as
    // float.
    static UIButton *newButtonWithTitle(const QString &title, QObject *target, UIControl::Action selector,
                                        const QRectF &frame, const UIImage &image, const UIImage &imagePressed,
                                        bool darkTextColor);
    // Takes image names as text rather than UIImage values, and no target or selector, so any
    // action has to be attached by the caller. The cap sizes here are int.
    static UIButton *getButton(const QString &normalImage, const QString &highlightedImage, int leftCapWidth,
                               int topCapHeight);
    static UIButton *getButton(const QString &normalImage, const QString &highlightedImage);
    // Only an origin is passed, not a frame, so the button's size is decided inside the function.
    static UIButton *getOrangeButtonWithTarget(QObject *target, UIControl::Action selector, const QPointF &origin,
                                               const QString &title);
    static UIButton *getNormalButtonWithTarget(QObject *target, UIControl::Action selector, const QPointF &origin,
                                               const QString &title);
    // Takes the same arguments as getLabelWithTitle below; the two differ only by name.
    static UILabel *getVerticallyAlignedLabelWithTitle(const QString &title, const QRectF &frame, int numberOfLines,
                                                       const QFont &font);
    static UILabel *getLabelWithTitle(const QString &title, const QRectF &frame, int numberOfLines,
                                      const QFont &font);
    static UILabel *commonUILabelWithTitle(const QString &title, const QRectF &frame, const QColor &textColor,
                                           int alignment, const QFont &font);
    // Returns nothing. Whatever the user picks can reach the caller only through `delegate`, which
    // is handed `tag` along with the alert.
    static void alertViewWithTwoButtonsAndShow(const QString &title, const QString &message,
                                               const QString &button0Name, const QString &button1Name, int tag,
                                               UIAlertViewDelegate *delegate);
    static UIImageView *getImageViewWithName(const QString &name, const QRectF &frame);
    static UITextField *getTextFieldWithText(const QString &text, const QRectF &frame, UITextBorderStyle borderStyle,
                                             const QString &placeHolder, const QColor &textColor, const QFont &font,
                                             NSTextAlignment textAlignment);
    // Works from the text, font and width alone, with no view, so it can size a cell before one
    // exists.
    static float GetTextViewHeightForString(const QString &text, const QFont &font, float width);
    // The value of `key` in the URL's query, unchanged; a null text when absent.
    static QString valueForKey(const QString &key, const QString &url);
    static UIImage imageWithColor(const QColor &color, const QSizeF &size);
    // Writes the bytes under folder/name.png (decodable picture) or .jpg, never over an existing
    // file (name_2, name_3, ...); returns the path, or an empty text when writing failed.
    static QString saveImage(const QByteArray &data, const QString &folder, const QString &name = QString());
    // Takes only the bytes; the folder and name come from inside the function, unlike saveImage
    // above.
    static QString savefeedbackImage(const QByteArray &data);
    static void deleteFeedbackImagePath();
    static QString feedbackImageFolder();
    static void showErrorMsg(const QString &message, UIView *above);
    static UIImageView *addLine(UIView *view, float height);
};
