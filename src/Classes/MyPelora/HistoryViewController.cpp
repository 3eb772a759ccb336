#include "Classes/MyPelora/HistoryViewController.h"

#include "platform/uikit/UIFont.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIView.h"

HistoryViewController::HistoryViewController(QObject *parent) : UIViewController(parent)
{
    setTitle(QStringLiteral("浏览历史"));
}

void HistoryViewController::viewDidLoad()
{
    view()->setBackgroundColor(Qt::white);
}
