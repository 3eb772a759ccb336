#pragma once

#include <QColor>
#include <QImage>

// UIImage(ImageEffects): the blur behind frosted backdrops. Blurs with a Gaussian-like radius
// (points of the image; three box passes), changes saturation by a factor (1 = unchanged), lays
// the tint colour over the result at the tint's own alpha and, with a mask, keeps the blur only
// where the mask is opaque. A null image gives a null image.
QImage applyBlurWithRadius(const QImage &image, double blurRadius, const QColor &tintColor,
                           double saturationDeltaFactor, const QImage &maskImage = QImage());
