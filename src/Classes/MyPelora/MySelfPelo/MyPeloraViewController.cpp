#include "Classes/MyPelora/MySelfPelo/MyPeloraViewController.h"

#include "platform/uikit/UIView.h"

MyPeloraViewController::MyPeloraViewController(QObject *parent) : UIViewController(parent) {}

void MyPeloraViewController::viewDidLoad()
{
    view()->setBackgroundColor(Qt::white);
}

void MyPeloraViewController::getMypeloraInfo()
{
    // The header and its request belong to the personal-centre screens, which are not part of
    // this build yet; there is nothing to reload.
}
