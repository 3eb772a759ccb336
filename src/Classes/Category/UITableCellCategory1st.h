#pragma once

#include "Classes/Category/Model/PXCategory1st.h"
#include "platform/uikit/UITableViewCell.h"
#include "platform/uikit/UILabel.h"
#include "PXDevLib/PXUILib/PXImageView/PXImageView.h"

#include <QPointer>

#include <memory>

// A first-level category row with an icon, of an earlier category tab; nothing creates it yet.
class UITableCellCategory1st : public UITableViewCell
{
    Q_OBJECT
public:
    static constexpr int kLabelTag = 1001;

    UITableCellCategory1st(UITableViewCellStyle style, const QString &reuseIdentifier);
    // The entry's `row` as the title; its `icon_path` loaded as the icon, or, without one, the
    // bundle picture named by its `key`.
    void setNewShow1st(const std::shared_ptr<PXShow1st> &entry);

    UILabel *labelRow() const { return labelRow_; }
    PXImageView *cateImageView() const { return cateImageView_; }
    // The bundle picture the icon shows ("" when it loads a URL or shows nothing).
    QString iconBundleName() const { return iconBundleName_; }

private:
    QPointer<UILabel> labelRow_;
    QPointer<PXImageView> cateImageView_;
    QString iconBundleName_;
};
