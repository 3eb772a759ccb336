#pragma once

#include "platform/uikit/UIGeometry.h"

#include <QImage>
#include <QString>

// The one screen of the tablet: 1024 x 768 points in landscape, two pixels per point.
class UIScreen
{
public:
    static constexpr double kWidth = 1024;
    static constexpr double kHeight = 768;

    static UIScreen *mainScreen();
    QRectF bounds() const { return QRectF(QPointF(0, 0), size_); }
    // Tests of the phone layouts set a phone's size; the app never changes it.
    void setBoundsSize(const QSizeF &size) { size_ = size; }
    QRectF applicationFrame() const { return bounds(); }
    double scale() const { return 2.0; }
    double brightness() const { return brightness_; }
    void setBrightness(double b) { brightness_ = b; }
    // Snapshot of the key window at the given scale (1 = points, 2 = pixels).
    QImage snapshot(double scale = 1.0) const;

private:
    double brightness_ = 0.5;
    QSizeF size_{kWidth, kHeight};
};

// One fixed device profile, so every version branch of the app takes one known path.
class UIDevice
{
public:
    static UIDevice *currentDevice();
    QString systemName() const { return QStringLiteral("iPhone OS"); }
    QString systemVersion() const { return QStringLiteral("7.1"); }
    QString model() const { return QStringLiteral("iPad"); }
    QString localizedModel() const { return QStringLiteral("iPad"); }
    QString name() const { return QStringLiteral("iPad"); }
    UIUserInterfaceIdiom userInterfaceIdiom() const { return idiom_; }
    // Tests of the phone layouts set the phone idiom; the app never changes it.
    void setUserInterfaceIdiom(UIUserInterfaceIdiom idiom) { idiom_ = idiom; }
    UIInterfaceOrientation orientation() const { return UIInterfaceOrientation::LandscapeLeft; }
    float systemVersionNumber() const { return 7.1f; }

private:
    UIUserInterfaceIdiom idiom_ = UIUserInterfaceIdiom::Pad;
};

inline UIUserInterfaceIdiom UI_USER_INTERFACE_IDIOM() { return UIDevice::currentDevice()->userInterfaceIdiom(); }
