#pragma once

#include "PXDevLib/PXUILib/PXTableViewV2/PXTableCellRegistry.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UITableViewCell.h"

#include <QPointer>

// A row of the developer panel's request list: the URL in bold 12-point grey over as many
// lines as it needs, a 1-point separator at the bottom. The URL is shown with its sign-in token
// and password values redacted (the list is on screen, and screens get captured). The row is
// at least 50 points high, else its text's height plus 11.
class URLListCell : public UITableViewCell, public PXCellDataReceiver
{
    Q_OBJECT
public:
    static constexpr double kPadWidth = 959;         // the row width on the tablet
    static constexpr double kOtherWidthInset = 65;   // elsewhere: the key window's width less this
    static constexpr double kMinHeight = 50;
    static constexpr double kTextX = 10;
    static constexpr double kTextY = 5;
    static constexpr double kTextExtra = 11;         // row height = text height + this
    static constexpr double kMeasureHeight = 1000;

    // The name rows give to make this cell (registers it on first use).
    static QString registeredName();

    URLListCell(UITableViewCellStyle style, const QString &reuseIdentifier);

    // A text (anything else is ignored).
    void setCellData(const QVariant &data) override;

    UILabel *tView() const { return tView_; }
    UIView *line() const { return line_; }
    static double rowWidth();

private:
    QPointer<UILabel> tView_;
    QPointer<UIView> line_;
};
