#pragma once

#include "PXDevLib/PXUILib/PXImageView/PXImageView.h"
#include "PXEngine/Model/PXModel.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UITableViewCell.h"

#include <QPointer>

#include <memory>
#include <optional>

class PXRuzuzurService;
class PXYBSignonStatus;
class PXYBTaskDetail;
class PXYBTaskItem;

// One task card (230 x 315) of the my-rewards page's task strip: icon, name, reward caption
// and amount, the task's description and an action button. The card asks its task's detail
// ("get_task_detail"); the daily sign-on card (task "1") then asks the sign-on state
// ("get_signon_status"), and its button signs on ("do_signon", one at a time: a tap while one
// runs sends nothing) or, once today's sign-on is done, opens the rewards home in a slide-in
// panel. Any other card's button follows the detail's goto_page as an in-app link.
// Made by MyTaskView, one per task; its requests are cancelled when it goes. Main thread.
class YBTaskListCell : public UITableViewCell
{
    Q_OBJECT
public:
    static inline const QString kSignonTaskID = QStringLiteral("1");
    static constexpr int kActionButtonTag = 1001;
    static constexpr double kRewardsHomeWidth = 1024;
    static constexpr double kRewardsHomeHeight = 698;
    static constexpr int kRewardsHomePosition = 3;
    static inline const QString kStartTitle = QStringLiteral("赚元宝去");
    static inline const QString kSignonTitle = QStringLiteral("今日签到 +%1元宝");
    static inline const QString kSignedOnTitle = QStringLiteral("去福利社看看");

    // Where a goto_page text leads: the link and whether it goes to the router with usage-log
    // page 0; nullopt for nothing.
    struct TodoLink {
        QString link;
        bool logged = false;
    };
    static std::optional<TodoLink> todoLink(const QString &gotoPage);
    // The reward caption of a task item.
    static QString captionFor(const PXYBTaskItem &item);

    YBTaskListCell(UITableViewCellStyle style, const QString &reuseIdentifier);
    ~YBTaskListCell() override;

    void updateData(const std::shared_ptr<PXYBTaskItem> &item);
    void updateForTaskID(const QString &taskId);
    void taskDetailDidLoad(const PXModelPtr &model);
    void getSignonInfo();
    // The answers of both "get_signon_status" and "do_signon".
    void signonInfoDidLoad(const PXModelPtr &model);
    void todoTaskButtonPressed();
    void todoTask(const QString &gotoPage);

    PXImageView *taskImageView() const { return taskImageView_; }
    UILabel *taskTitleLabel() const { return taskTitleLabel_; }
    UILabel *taskDescLabel() const { return taskDescLabel_; }
    UILabel *ybNumLabel() const { return ybNumLabel_; }
    UILabel *descLabel() const { return descLabel_; }
    UIButton *actionButton() const;
    const std::shared_ptr<PXYBTaskDetail> &taskDetail() const { return taskDetail_; }
    const std::shared_ptr<PXYBSignonStatus> &signonState() const { return signonState_; }
    bool signingOn() const { return signingOn_; }

private:
    void openRewardsHome();
    void signon();

    QPointer<PXImageView> taskImageView_;
    QPointer<UILabel> taskTitleLabel_;
    QPointer<UILabel> taskDescLabel_;
    QPointer<UILabel> ybNumLabel_;
    QPointer<UILabel> descLabel_;
    std::shared_ptr<PXYBTaskDetail> taskDetail_;
    std::shared_ptr<PXRuzuzurService> detailService_;
    std::shared_ptr<PXRuzuzurService> signonService_;
    std::shared_ptr<PXYBSignonStatus> signonState_;
    // A sign-on is on its way.
    bool signingOn_ = false;
};
