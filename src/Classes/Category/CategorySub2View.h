#pragma once

#include "Classes/Category/Model/PXCategory.h"
#include "PXDevLib/PXUILib/PXTableViewV2/PXTableViewV2.h"
#include "platform/uikit/UIScrollViewDelegateRef.h"
#include "platform/uikit/UIView.h"

#include <QPointer>

#include <memory>

class CommonCurrentCat;

class CategorySub2ViewDelegate
{
public:
    virtual ~CategorySub2ViewDelegate() = default;
    // The picked row's category.
    virtual void CategorySub2ViewDidSelectData(const std::shared_ptr<CommonCurrentCat> &data) { Q_UNUSED(data); }
};

// The second-level list of one first-level category in the older category panel
// (CategoryView): a table of CategorySubCell rows over grey 245 with a line along its left
// edge. The owner sets the answer (setData2st), refreshes, and hears picks through its
// delegate (not owned). Main thread only.
class CategorySub2View : public UIView, public PXTableViewV2Delegate
{
    Q_OBJECT
public:

    explicit CategorySub2View(const QRectF &frame);

    void setData2st(std::shared_ptr<PXCat2stList> data) { data2st_ = std::move(data); }
    const std::shared_ptr<PXCat2stList> &data2st() const { return data2st_; }
    // Shows data2st's categories; an answer without any keeps the rows shown before.
    void refreshList();
    void setDelegate(CategorySub2ViewDelegate *d) { delegate_.set(d); }
    CategorySub2ViewDelegate *delegate() const { return delegate_.get(); }
    PXTableViewV2 *listTable() const { return listTable_; }

    void PXTableViewV2DidSelectIndexPath(const NSIndexPath &path, const QVariant &data, PXTableViewV2 *table) override;

private:
    QPointer<PXTableViewV2> listTable_;
    UIDelegateRef<CategorySub2ViewDelegate> delegate_;
    std::shared_ptr<PXCat2stList> data2st_;
};
