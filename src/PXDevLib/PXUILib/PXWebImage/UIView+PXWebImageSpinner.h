#pragma once

#include <QPointer>

class UIView;
class UIActivityIndicatorView;

// The loading spinner of the image categories: gray, centred in the view, following its size,
// half transparent, not taking touches, turning.
QPointer<UIActivityIndicatorView> pxAddImageLoadingSpinner(UIView *view);
// Removes it when it still exists.
void pxRemoveImageLoadingSpinner(const QPointer<UIActivityIndicatorView> &spinner);
