#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QPainterPath>
#include <QPointF>
#include <QPixmap>
#include <QPointer>
#include <QStringList>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QVariant>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class QImage;
class QPainter;
class QGraphicsObject;
class UIView;

// A property animation attached to a layer by key path. The keys this platform plays are
// "transform.rotation.z" (a spin added on top of the view's transform, radians),
// "transform.scale" and "opacity".
class CABasicAnimation
{
public:
    explicit CABasicAnimation(const QString &keyPath) : keyPath(keyPath) {}
    static std::shared_ptr<CABasicAnimation> animationWithKeyPath(const QString &keyPath)
    {
        return std::make_shared<CABasicAnimation>(keyPath);
    }
    QString keyPath;
    QVariant fromValue;
    QVariant toValue;
    double duration = 0.25;
    double repeatCount = 0;   // HUGE_VALF / a large number repeats forever
    bool autoreverses = false;
    bool cumulative = false;
    bool removedOnCompletion = true;
    std::function<void(bool finished)> didStop;
};

// The drawing properties of a view's backing layer and its sublayers. A layer is owned by its
// view (or by its parent layer); changes repaint the owning view. A sublayer of a view's own
// layer stacks with the view's subviews in the order both were added (see CALayerHostItem).
class CALayer
{
public:
    CALayer();
    virtual ~CALayer();
    CALayer(const CALayer &) = delete;
    CALayer &operator=(const CALayer &) = delete;

    static std::shared_ptr<CALayer> layer() { return std::make_shared<CALayer>(); }

    QRectF frame() const { return frame_; }
    void setFrame(const QRectF &f);
    QRectF bounds() const { return QRectF(QPointF(0, 0), frame_.size()); }
    bool isHidden() const { return hidden_; }
    void setHidden(bool h);
    double opacity() const { return opacity_; }
    void setOpacity(double o);
    QColor backgroundColor() const { return backgroundColor_; }
    void setBackgroundColor(const QColor &c);

    double cornerRadius() const { return cornerRadius_; }
    void setCornerRadius(double r);
    bool masksToBounds() const { return masksToBounds_; }
    void setMasksToBounds(bool m);
    double borderWidth() const { return borderWidth_; }
    void setBorderWidth(double w);
    QColor borderColor() const { return borderColor_; }
    void setBorderColor(const QColor &c);

    QColor shadowColor() const { return shadowColor_; }
    void setShadowColor(const QColor &c);
    QSizeF shadowOffset() const { return shadowOffset_; }
    void setShadowOffset(const QSizeF &o);
    double shadowOpacity() const { return shadowOpacity_; }
    void setShadowOpacity(double o);
    double shadowRadius() const { return shadowRadius_; }
    void setShadowRadius(double r);
    // An explicit shadow outline in layer coordinates; empty = the rounded bounds.
    QPainterPath shadowPath() const { return shadowPath_; }
    void setShadowPath(const QPainterPath &p);

    // Contents: a picture drawn over the background, scaled to the bounds.
    QPixmap contents() const;
    void setContents(const QPixmap &p);

    const std::vector<std::shared_ptr<CALayer>> &sublayers() const { return sublayers_; }
    void addSublayer(std::shared_ptr<CALayer> layer);
    void insertSublayer(std::shared_ptr<CALayer> layer, int index);
    void removeFromSuperlayer();
    CALayer *superlayer() const { return superlayer_; }

    // Animations by key (see CABasicAnimation). A view's own layer plays them, and so does a
    // sublayer of it that lies above one of the view's subviews (CALayerHostItem).
    void addAnimation(std::shared_ptr<CABasicAnimation> animation, const QString &key);
    void removeAnimationForKey(const QString &key);
    void removeAllAnimations();
    std::shared_ptr<CABasicAnimation> animationForKey(const QString &key) const;
    QStringList animationKeys() const;

    // The view whose layer this is (or whose layer tree holds it).
    UIView *owningView() const;

    // Draws this layer's own content (background, contents, subclass drawing) and its sublayers,
    // in the layer's coordinates. Border and shadow of a view's own layer are drawn by the view.
    virtual void drawInContext(QPainter *p) const;
    void renderTree(QPainter *p) const;
    // What the layer's own drawing may cover, in its own coordinates (its bounds, or more).
    virtual QRectF drawnRect() const { return bounds(); }

    // Puts a view's blurred shadow picture (made at the device's own resolution) down one to one
    // with its corner at the whole device pixel nearest `deviceCorner`. The picture is blended
    // straight onto the device with smooth sampling off (a one-to-one picture at a whole pixel
    // does not need it), not set up as a texture and blended span by span; the blending of its
    // pixels is most of the cost either way.
    static void putDownShadow(QPainter *p, const QImage &shadow, const QPointF &deviceCorner);

    void setNeedsDisplay();

    // Used by UIView.
    void attachToView(UIView *view);

protected:
    virtual void drawOwnContent(QPainter *p) const;
    void changed();
    QPainterPath roundedPath(const QRectF &r) const;

private:
    friend class UIView;
    void deleteHost();

    QRectF frame_;
    bool hidden_ = false;
    double opacity_ = 1.0;
    QColor backgroundColor_;
    double cornerRadius_ = 0;
    bool masksToBounds_ = false;
    double borderWidth_ = 0;
    QColor borderColor_ = Qt::black;
    QColor shadowColor_ = Qt::black;
    QSizeF shadowOffset_ = QSizeF(0, -3);
    double shadowOpacity_ = 0;
    double shadowRadius_ = 3;
    QPainterPath shadowPath_;
    std::shared_ptr<QPixmap> contents_;
    std::vector<std::shared_ptr<CALayer>> sublayers_;
    CALayer *superlayer_ = nullptr;   // not owned: the parent layer owns this one
    QPointer<QGraphicsObject> view_;  // not owned
    QPointer<QGraphicsObject> host_;  // the CALayerHostItem drawing this sublayer; owned by the view
    std::map<QString, std::shared_ptr<CABasicAnimation>> animations_;
};

// A linear gradient over the layer's bounds. Points are in unit coordinates (0..1).
class CAGradientLayer : public CALayer
{
public:
    static std::shared_ptr<CAGradientLayer> layer() { return std::make_shared<CAGradientLayer>(); }
    QList<QColor> colors() const { return colors_; }
    void setColors(const QList<QColor> &c);
    QList<double> locations() const { return locations_; }
    void setLocations(const QList<double> &l);
    QPointF startPoint() const { return start_; }
    void setStartPoint(const QPointF &p);
    QPointF endPoint() const { return end_; }
    void setEndPoint(const QPointF &p);

protected:
    void drawOwnContent(QPainter *p) const override;

private:
    QList<QColor> colors_;
    QList<double> locations_;
    QPointF start_{0.5, 0.0};
    QPointF end_{0.5, 1.0};
};

// One run of styled text (the attributed-string form a text layer takes).
struct PXTextRun {
    QString text;
    QFont font;
    QColor color = Qt::black;
    bool underline = false;
    bool strikeOut = false;
};

// Text drawn in the layer's bounds: a plain string with one font and colour, or styled runs.
// Wrapped text breaks at words; unwrapped text stays on one line, cut as truncationMode says
// ("none", "end", "middle", "start"). alignmentMode: "natural", "left", "center", "right".
class CATextLayer : public CALayer
{
public:
    static std::shared_ptr<CATextLayer> layer() { return std::make_shared<CATextLayer>(); }
    CATextLayer();
    QString string() const;
    void setString(const QString &s);
    QList<PXTextRun> attributedString() const { return runs_; }
    void setAttributedString(const QList<PXTextRun> &runs);
    QFont font() const { return font_; }
    void setFont(const QFont &f);
    double fontSize() const;
    void setFontSize(double points);
    QColor foregroundColor() const { return color_; }
    void setForegroundColor(const QColor &c);
    QString alignmentMode() const { return alignment_; }
    void setAlignmentMode(const QString &a);
    bool isWrapped() const { return wrapped_; }
    void setWrapped(bool w);
    QString truncationMode() const { return truncation_; }
    void setTruncationMode(const QString &t);
    double contentsScale() const { return contentsScale_; }
    void setContentsScale(double s) { contentsScale_ = s; }

protected:
    void drawOwnContent(QPainter *p) const override;

private:
    QList<PXTextRun> runs_;
    bool plain_ = true;
    QFont font_;
    QColor color_ = Qt::white;
    QString alignment_ = QStringLiteral("natural");
    bool wrapped_ = false;
    QString truncation_ = QStringLiteral("none");
    double contentsScale_ = 1;
};

// A filled and/or stroked path in the layer's coordinates.
class CAShapeLayer : public CALayer
{
public:
    static std::shared_ptr<CAShapeLayer> layer() { return std::make_shared<CAShapeLayer>(); }
    QPainterPath path() const { return path_; }
    void setPath(const QPainterPath &p);
    QColor fillColor() const { return fill_; }
    void setFillColor(const QColor &c);
    QColor strokeColor() const { return stroke_; }
    void setStrokeColor(const QColor &c);
    double lineWidth() const { return lineWidth_; }
    void setLineWidth(double w);
    QList<double> lineDashPattern() const { return dash_; }
    void setLineDashPattern(const QList<double> &d);
    double strokeEnd() const { return strokeEnd_; }
    void setStrokeEnd(double e);
    // The bounds and the path with half the line around it.
    QRectF drawnRect() const override;

protected:
    void drawOwnContent(QPainter *p) const override;

private:
    QPainterPath path_;
    QColor fill_ = Qt::black;
    QColor stroke_;
    double lineWidth_ = 1;
    QList<double> dash_;
    double strokeEnd_ = 1;
};
