#pragma once

#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIView.h"

#include <QFont>
#include <QPointer>
#include <functional>

class MBProgressHUD;
class UILabel;

enum class MBProgressHUDMode {
    Indeterminate,             // the HUD's own spinner
    Determinate,               // a pie filled by progress
    DeterminateHorizontalBar,  // a bar filled by progress
    AnnularDeterminate,        // a ring filled by progress
    CustomView,                // the caller's view
    Text,                      // the labels only
};

class MBProgressHUDDelegate
{
public:
    virtual ~MBProgressHUDDelegate() = default;
    virtual void hudWasHidden(MBProgressHUD *) {}
};

// A progress HUD: a rounded translucent panel in the middle of the view it covers, with an
// indicator (by mode) and a label and a details label under it. It covers its view's bounds;
// with user interaction on (the default) it takes every touch on that view. Hidden, it fades
// out and stays as a transparent subview (no longer taking touches) unless
// removeFromSuperViewOnHide is set.
class MBProgressHUD : public UIView
{
    Q_OBJECT
public:
    explicit MBProgressHUD(UIView *view);
    explicit MBProgressHUD(const QRectF &frame);

    static MBProgressHUD *showHUDAddedTo(UIView *view, bool animated);
    static bool hideHUDForView(UIView *view, bool animated);
    // Hides (and removes) every HUD of this view only; returns how many.
    static int hideAllHUDsForView(UIView *view, bool animated);
    static MBProgressHUD *HUDForView(UIView *view);
    static QList<MBProgressHUD *> allHUDsForView(UIView *view);
    // The warning and check-mark forms: the picture as custom view, a white label. A null
    // picture uses the HUD's own drawing.
    static MBProgressHUD *showWarningHUDAddedTo(UIView *view, const QString &text, bool animated = true,
                                                const UIImage &picture = UIImage());
    static MBProgressHUD *showCheckmarkHUDAddedTo(UIView *view, const QString &text, bool animated = true,
                                                  const UIImage &picture = UIImage());
    static QPixmap warningPicture();
    static QPixmap checkmarkPicture();

    void show(bool animated);
    void hide(bool animated);
    void hide(bool animated, double afterDelay);
    bool isShowing() const { return showing_; }
    bool isFinished() const { return finished_; }

    MBProgressHUDMode mode() const { return mode_; }
    void setMode(MBProgressHUDMode m);
    QString labelText() const { return labelText_; }
    void setLabelText(const QString &t);
    QString detailsLabelText() const { return detailsText_; }
    void setDetailsLabelText(const QString &t);
    QFont labelFont() const { return labelFont_; }
    void setLabelFont(const QFont &f);
    QFont detailsLabelFont() const { return detailsFont_; }
    void setDetailsLabelFont(const QFont &f);
    QColor labelColor() const { return labelColor_; }
    void setLabelColor(const QColor &c);
    QColor detailsLabelColor() const { return detailsColor_; }
    void setDetailsLabelColor(const QColor &c);
    // Opacity of the black panel (0.8), or an explicit panel colour.
    double opacity() const { return opacity_; }
    void setOpacity(double o) { opacity_ = o; update(); }
    QColor color() const { return color_; }
    void setColor(const QColor &c) { color_ = c; update(); }
    double margin() const { return margin_; }
    void setMargin(double m) { margin_ = m; setNeedsLayout(); }
    double cornerRadius() const { return cornerRadius_; }
    void setCornerRadius(double r) { cornerRadius_ = r; update(); }
    double xOffset() const { return xOffset_; }
    void setXOffset(double x) { xOffset_ = x; setNeedsLayout(); }
    double yOffset() const { return yOffset_; }
    void setYOffset(double y) { yOffset_ = y; setNeedsLayout(); }
    QSizeF minSize() const { return minSize_; }
    void setMinSize(const QSizeF &s) { minSize_ = s; setNeedsLayout(); }
    bool isSquare() const { return square_; }
    void setSquare(bool s) { square_ = s; setNeedsLayout(); }
    bool dimBackground() const { return dim_; }
    void setDimBackground(bool d)
    {
        prepareGeometryChange();
        dim_ = d;
        update();
    }
    double progress() const { return progress_; }
    void setProgress(double p);
    UIView *customView() const { return customView_.data(); }
    // Takes ownership of the view (the previous custom view is deleted).
    void setCustomView(UIView *v);
    bool removeFromSuperViewOnHide() const { return removeOnHide_; }
    void setRemoveFromSuperViewOnHide(bool r) { removeOnHide_ = r; }
    double graceTime() const { return graceTime_; }
    void setGraceTime(double g) { graceTime_ = g; }
    double minShowTime() const { return minShowTime_; }
    void setMinShowTime(double m) { minShowTime_ = m; }
    void setDelegate(MBProgressHUDDelegate *d);
    void setCompletionBlock(std::function<void()> f) { completion_ = std::move(f); }

    // The panel's rectangle in the HUD's coordinates (after layout).
    QRectF panelRect() const { return panel_; }
    UILabel *label() const;
    UILabel *detailsLabel() const;
    UIView *indicator() const { return indicator_.data(); }

    void layoutSubviews() override;
    // What the HUD itself draws: the panel only, unless the background is dimmed. Its fades,
    // zooms and progress steps then repaint the panel's area, not all of the view it covers.
    QRectF boundingRect() const override;

protected:
    void paintContent(QPainter *p) override;

private:
    void updateIndicator();
    void done();
    MBProgressHUDMode mode_ = MBProgressHUDMode::Indeterminate;
    QString labelText_;
    QString detailsText_;
    QFont labelFont_;
    QFont detailsFont_;
    QColor labelColor_ = Qt::white;
    QColor detailsColor_ = Qt::white;
    double opacity_ = 0.8;
    QColor color_;
    double margin_ = 20;
    double cornerRadius_ = 10;
    double xOffset_ = 0;
    double yOffset_ = 0;
    QSizeF minSize_;
    bool square_ = false;
    bool dim_ = false;
    double progress_ = 0;
    bool removeOnHide_ = false;
    double graceTime_ = 0;
    double minShowTime_ = 0;
    bool showing_ = false;
    bool finished_ = false;
    int hideGeneration_ = 0;
    double shownAt_ = 0;
    bool graceWaited_ = false;
    QPointer<UIView> customView_;
    QPointer<UIView> indicator_;
    QPointer<UILabel> label_;
    QPointer<UILabel> details_;
    QRectF panel_;
    MBProgressHUDDelegate *delegate_ = nullptr;   // not owned
    QPointer<QObject> delegateGuard_;
    bool delegateGuarded_ = false;
    std::function<void()> completion_;
};
