#pragma once

#include "Classes/Category/Model/PXCategory.h"
#include "PXDevLib/PXUILib/PXTableViewV2/PXTableViewV2.h"
#include "platform/uikit/UIScrollViewDelegateRef.h"
#include "platform/uikit/UIView.h"

#include <QPointer>

#include <memory>

class CategorySub3ViewDelegate
{
public:
    virtual ~CategorySub3ViewDelegate() = default;
    virtual void CategorySub3ViewDidSelectData(const std::shared_ptr<CommonCurrentCat> &data) { Q_UNUSED(data); }
};

// The third-level list of the older slide-out category browser (182 wide): CategorySubCell
// rows over grey 245 with a line along its left edge; picks go to the delegate (not owned).
class CategorySub3View : public UIView, public PXTableViewV2Delegate
{
    Q_OBJECT
public:
    explicit CategorySub3View(const QRectF &frame);

    void setData3st(std::shared_ptr<PXCat3stList> data) { data3st_ = std::move(data); }
    const std::shared_ptr<PXCat3stList> &data3st() const { return data3st_; }
    // Shows data3st's categories; an answer without any keeps the rows shown before.
    void refreshList();
    void setDelegate(CategorySub3ViewDelegate *d) { delegate_.set(d); }
    PXTableViewV2 *listTable() const { return listTable_; }

    void PXTableViewV2DidSelectIndexPath(const NSIndexPath &path, const QVariant &data, PXTableViewV2 *table) override;

private:
    QPointer<PXTableViewV2> listTable_;
    UIDelegateRef<CategorySub3ViewDelegate> delegate_;
    std::shared_ptr<PXCat3stList> data3st_;
};
