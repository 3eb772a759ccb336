#pragma once

#include "PXDevLib/PXUILib/PXAlertView/PXAlertView.h"

// The phone layout of PXAlertView, chosen when PXFunction::checkIsIPad says no: a white
// rounded box as wide as PXAlertView::alertWidth, its sizes proportional to the screen width
// (k(n) = W x n / 375, fraction dropped), the texts above a grey line and the buttons side by
// side below it. The message is placed again 0.01 s after the first layout (and once more for a
// long message), as the box has its final height only then. Owned by its alert; main thread.
class PXiPhoneAlertViewBehavior : public PXAlertViewBehavior
{
public:
    static constexpr int kTextsLineTag = 888888;
    static constexpr int kButtonLineTag = 10087;
    static constexpr double kReferenceWidth = 375;
    static constexpr int kAdjustDelayMs = 10;

    // k(n) at the current screen width.
    static double k(double n);

    void initWithTitle(const QString &title, const QString &message, int alignment) override;
    void fixAlertElementsPostions() override;
    void fixAlertButtonsPositon() override;
    void addAlertButtonWithTarget(QObject *target, const QString &title, PXAlertAction action, long tag) override;
    // The window of a tab bar controller; this application has none.
    UIWindow *getRequiredWindowForAlert() override;

    // Where the message and the buttons go for a measured message height `th`.
    struct MessagePlace {
        double firstY = 0;       // the label's y (both adjustments)
        double firstHeight = 0;  // its height after the first adjustment
        bool isLong = false;     // a second adjustment follows
        double longHeight = 0;   // its height after the second
        double buttonsY = 0;     // A: top of the buttons
    };
    static MessagePlace placeMessage(double th, bool hasTitle);

private:
    void adjustMessage(const MessagePlace &place, int step);
};
