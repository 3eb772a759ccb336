#pragma once

// UIImageView(PXWebImageEngine): an image view's picture from a URL, with an optional gray
// spinner (withAnimation) and placeholder. `page` is the screen object the request belongs to
// (a controller or any view inside it; nullptr for none).

#include "platform/uikit/UIImage.h"

#include <QString>
#include <functional>

class QObject;
class UIImageView;

// How a picture is put on the view; the default is UIImageView::setImage. Views with their own
// setter behaviour (fades, spinners of their own) pass theirs.
using PXImageSetter = std::function<void(UIImageView *view, const UIImage &image)>;

void setImageWithUrl(UIImageView *view, const QString &url, QObject *page, bool withAnimation,
                     const PXImageSetter &setter = {});
void setImageWithUrl(UIImageView *view, const QString &url, const UIImage &placeholderImage, QObject *page,
                     bool withAnimation);
void setHighlightedImageWithUrl(UIImageView *view, const QString &url, QObject *page, bool withAnimation);
// Shows the part x 71, y 0, 358 x 500 (pixels) of the picture.
void setCutOutImageWithUrl(UIImageView *view, const QString &url, QObject *page, bool withAnimation);
