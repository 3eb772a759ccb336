#pragma once

#include <QImage>

// The blur of layer shadows: three box-blur passes over a 32-bit image, each pass along every
// row and then down every column. Each channel of a pixel becomes the mean, rounded down, of that
// channel over the 2 * radius + 1 pixels around it on the line, pixels outside the image counting
// as 0, so a shape's edge fades out into transparency. Any thread; the image is changed in place.
void pxBoxBlurThreePasses(QImage &image, int radius);
