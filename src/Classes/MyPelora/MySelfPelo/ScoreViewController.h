#pragma once

#include "platform/uikit/UIViewController.h"

#include <QPointer>

#include "platform/uikit/UILabel.h"

// The points panel of the personal centre: the points figure of the header. The container
// makes one per tap on its points (or for the deep-link value "cpoints://"), hands it the
// figure's text and shows it as a slide-in panel; closing the panel releases it. Main thread.
class ScoreViewController : public UIViewController
{
    Q_OBJECT
public:
    static inline const QRectF kScoreLabelFrame{56, 190, 400, 60};

    explicit ScoreViewController(QObject *parent = nullptr);

    QString score() const { return score_; }
    void setScore(const QString &score) { score_ = score; }

    void viewDidLoad() override;
    void clickClose();

    UILabel *scoreLabel() const { return scoreLabel_; }

private:
    QString score_;
    QPointer<UILabel> scoreLabel_;
};
