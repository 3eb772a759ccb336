/*
 * Wraps a UITableView and serves as its delegate and data source from a model held in dataArray_.
 * That model is a list of section maps, each with a "section_params" map and a "rows" list of
 * {"cell", "data"} maps. Insert and delete edits record their index paths in insertArray_ and
 * deleteArray_, which refreshTableWithAnimation plays on the table; refreshTable reloads
 * everything instead. loadingType_ holds the request state (0 idle, 1 refresh, 2 load more):
 * tableTrigger moves it out of idle and tells the delegate, and doneLoading returns it to 0. The
 * refresh cover, the drag refresh control, the more footer and the logo views are attached and
 * detached on demand and kept alive in between.
 */
#include "PXDevLib/PXUILib/PXTableViewV2/PXTableViewV2.h"

#include "platform/foundation/PXDispatch.h"
#include "platform/foundation/PXJson.h"
#include "platform/uikit/UIRefreshControl.h"

#include <QDateTime>
#include <QFont>
#include <QLocale>
#include <algorithm>

namespace {

// Reuse identifier shared by every placeholder cell.
const QString kBlankCell = QStringLiteral("a blank cell");
const QString kSectionParams = QStringLiteral("section_params");
const QString kRows = QStringLiteral("rows");

// These checks match the exact stored type only, so a QVariantHash or QStringList is not treated
// as a map or list here.
bool isMap(const QVariant &v) { return v.typeId() == QMetaType::QVariantMap; }
bool isList(const QVariant &v) { return v.typeId() == QMetaType::QVariantList; }

// Gives nullptr for an empty variant or for any object that is not a UIView.
UIView *viewOf(const QVariant &v)
{
    if (!v.isValid() || !v.canConvert<QObject *>())
        return nullptr;
    return qobject_cast<UIView *>(v.value<QObject *>());
}

// Heights written by setSection are strings, so they go through pxFloatValue; other values use
// QVariant's own conversion.
float floatOf(const QVariant &v)
{
    if (v.typeId() == QMetaType::QString)
        return pxFloatValue(v.toString());
    return v.toFloat();
}

QVariantMap makeRow(const QString &cell, const QVariant &data)
{
    return QVariantMap {{QStringLiteral("cell"), cell}, {QStringLiteral("data"), data}};
}

} // namespace

// The table is the only subview added here. The footer, cover and drag control stay detached until
// the refresh and load-more logic attaches them.
PXTableViewV2::PXTableViewV2(const QRectF &frame) : UIView(frame)
{
    const double W = frame.width(), H = frame.height();
    tableView_ = new UITableView(QRectF(0, 0, W, H), UITableViewStyle::Plain);
    tableView_->setAutoresizingMask(UIViewAutoresizingFlexibleHeight);
    tableView_->setDelegate(this);
    tableView_->setDataSource(this);
    addSubview(tableView_);

    moreFooterView_ = new PXTMoreFooterView(QRectF(0, 0, W, 1000));
    moreFooterView_->setDelegate(this);
    // These views stay alive while detached; the destructor deletes whichever of them has no
    // parent at that time.
    moreFooterView_->setRetainedWhenDetached(true);

    refreshCoverView_ = new PXTRefreshCoverView(QRectF(0, 0, W, H));
    refreshCoverView_->setDelegate(this);
    refreshCoverView_->setRetainedWhenDetached(true);

    dragRefreshControll_ = new UIRefreshControl();
    dragRefreshControll_->setRetainedWhenDetached(true);
    // A pull by the user, or a beginRefreshing call from code, arrives here as a value change.
    dragRefreshControll_->addTarget(this, [this](UIControl *, UIEvent *) { dragRefreshAction(); },
                                    UIControlEventValueChanged);
}

PXTableViewV2::~PXTableViewV2()
{
    // Detaching the callbacks first keeps the table from calling back into this object while it is
    // being destroyed.
    tableView_->setDelegate(nullptr);
    tableView_->setDataSource(nullptr);
    QList<UIView *> owned {moreFooterView_.data(), refreshCoverView_.data(), dragRefreshControll_.data(),
                           logoHeaderView_.data(), logoFooterView_.data()};
    for (const auto &v : keptViews_)
        owned << v.data();
    // Views that still have a parent are left for that parent to delete. Null entries, such as
    // logos that were never created, are skipped.
    for (UIView *v : owned) {
        if (v && !v->parentItem())
            delete v;
    }
}

// --- structure ---------------------------------------------------------------------------------

QVariantMap PXTableViewV2::emptyDictionaryForSectionStucture()
{
    // Used as the padding entry when a section index past the end is first touched.
    return QVariantMap {{kSectionParams, QVariantMap()}, {kRows, QVariantList()}};
}

// Returns an empty variant for an out-of-range section, a malformed section or params, a missing
// key, or a null value.
QVariant PXTableViewV2::valueAt(int section, const char *key) const
{
    if (section < 0 || section >= dataArray_.size())
        return {};
    const QVariant s = dataArray_.at(section);
    if (!isMap(s))
        return {};
    const QVariant params = s.toMap().value(kSectionParams);
    if (!isMap(params))
        return {};
    const QVariant v = params.toMap().value(QLatin1String(key));
    return v.isNull() ? QVariant() : v;
}

// Returns an empty map if any level is missing or has the wrong type, including a row index past
// the end.
QVariantMap PXTableViewV2::rowAt(int section, int row) const
{
    if (section < 0 || section >= dataArray_.size() || row < 0)
        return {};
    const QVariant s = dataArray_.at(section);
    if (!isMap(s))
        return {};
    const QVariant rows = s.toMap().value(kRows);
    if (!isList(rows))
        return {};
    const QVariantList list = rows.toList();
    if (row >= list.size() || !isMap(list.at(row)))
        return {};
    return list.at(row).toMap();
}

int PXTableViewV2::rowCount(int section) const
{
    if (section < 0 || section >= dataArray_.size() || !isMap(dataArray_.at(section)))
        return 0;
    const QVariant rows = dataArray_.at(section).toMap().value(kRows);
    return isList(rows) ? int(rows.toList().size()) : 0;
}

bool PXTableViewV2::sectionIsWellFormed(int section) const
{
    if (section < 0 || section >= dataArray_.size() || !isMap(dataArray_.at(section)))
        return false;
    const QVariantMap s = dataArray_.at(section).toMap();
    return isList(s.value(kRows)) && isMap(s.value(kSectionParams));
}

// QVariant holds its maps and lists by value, so the rows are copied out, changed, and written
// back into dataArray_. The change is not run, and false is returned, when the section is missing
// or has no rows list. This method never adds sections.
bool PXTableViewV2::editRows(int section, const std::function<void(QVariantList &)> &change)
{
    if (section < 0 || section >= dataArray_.size() || !isMap(dataArray_.at(section)))
        return false;
    QVariantMap s = dataArray_.at(section).toMap();
    if (!isList(s.value(kRows)))
        return false;
    QVariantList rows = s.value(kRows).toList();
    change(rows);
    s.insert(kRows, rows);
    dataArray_[section] = s;
    return true;
}

// Pads dataArray_ with empty sections up to the index. With two sections and section 4, three are
// appended. The returned map is a copy, so changing it leaves the model untouched.
QVariantMap PXTableViewV2::dictionaryForSection(int section)
{
    if (section < 0)
        return {};
    while (dataArray_.size() <= section)
        dataArray_.append(emptyDictionaryForSectionStucture());
    return dataArray_.at(section).toMap();
}

void PXTableViewV2::setDataArray(const QVariantList &sections)
{
    // Replaces the model as a whole and leaves any recorded insert and delete paths untouched.
    dataArray_ = sections;
}

// Appends record no index path, so only refreshTable shows them; refreshTableWithAnimation sees
// nothing to animate.
void PXTableViewV2::appendData(const QVariant &object, const QString &cell, int section)
{
    if (!object.isValid() || cell.isEmpty() || section < 0)
        return;
    // Makes sure the section exists so editRows has a rows list to work on.
    dictionaryForSection(section);
    editRows(section, [&](QVariantList &rows) { rows.append(makeRow(cell, object)); });
}

void PXTableViewV2::appendDataArray(const QVariantList &objects, const QString &cell, int section)
{
    if (objects.isEmpty() || cell.isEmpty() || section < 0)
        return;
    dictionaryForSection(section);
    editRows(section, [&](QVariantList &rows) {
        for (const QVariant &o : objects)
            rows.append(makeRow(cell, o));
    });
}

void PXTableViewV2::insertData(const QVariant &object, const QString &cell, const NSIndexPath &to)
{
    if (!object.isValid() || cell.isEmpty() || to.section < 0)
        return;
    dictionaryForSection(to.section);
    editRows(to.section, [&](QVariantList &rows) {
        // A row equal to the count appends at the end. Positions past that are ignored and not
        // recorded.
        if (to.row < 0 || to.row > rows.size())
            return;
        rows.insert(to.row, makeRow(cell, object));
        insertArray_.append(to);
    });
}

// Inserts the objects in order just below the given row. With three rows, below.row=1 and two
// objects, the rows land at 2 and 3, and (s,2) and (s,3) are recorded. In an empty section they
// start at 0, whatever below.row is.
void PXTableViewV2::insertDataArray(const QVariantList &objects, const QString &cell, const NSIndexPath &below)
{
    if (objects.isEmpty() || cell.isEmpty() || below.section < 0)
        return;
    dictionaryForSection(below.section);
    editRows(below.section, [&](QVariantList &rows) {
        int at = 0;
        if (!rows.isEmpty()) {
            if (below.row < 0 || below.row >= rows.size())
                return;  // the given row must exist
            at = below.row + 1;
        }
        for (const QVariant &o : objects) {
            rows.insert(at, makeRow(cell, o));
            insertArray_.append(NSIndexPath {below.section, at});
            ++at;
        }
    });
}

// Out-of-range rows and malformed sections change nothing and record nothing.
void PXTableViewV2::deleteDataAtIndexPath(const NSIndexPath &path)
{
    editRows(path.section, [&](QVariantList &rows) {
        if (path.row < 0 || path.row >= rows.size())
            return;
        rows.removeAt(path.row);
        deleteArray_.append(path);
    });
}

// Groups the paths by section and drops repeated rows. Each section then gets a single edit.
void PXTableViewV2::deleteDataArrayByIndexPaths(const QList<NSIndexPath> &paths)
{
    QMap<int, QList<int>> bySection;
    for (const NSIndexPath &p : paths)
        if (!bySection[p.section].contains(p.row))
            bySection[p.section].append(p.row);
    for (auto it = bySection.begin(); it != bySection.end(); ++it) {
        const int section = it.key();
        QList<int> rowsToGo = it.value();
        // Removed by position, from the bottom up: equal rows elsewhere in the section stay, so
        // the model and the recorded paths describe the same change.
        std::sort(rowsToGo.begin(), rowsToGo.end(), std::greater<int>());
        editRows(section, [&](QVariantList &rows) {
            // Validity is judged against the count before any removal. Removing from the bottom
            // keeps the smaller indices pointing at the same rows: deleting 0 and 2 from [A,B,C]
            // removes C, then A, leaving [B].
            const int count = int(rows.size());
            for (int row : rowsToGo) {
                if (row < 0 || row >= count)
                    continue;
                rows.removeAt(row);
            }
            // Records each valid path once, in the caller's order, even when it was already
            // pending from an earlier call.
            for (const NSIndexPath &p : paths)
                if (p.section == section && p.row >= 0 && p.row < count && !deleteArray_.contains(p))
                    deleteArray_.append(p);
        });
    }
}

// Every row whose "data" equals one of the objects, as QVariant compares them, is deleted. Two
// equal rows therefore both go.
void PXTableViewV2::deleteDataArray(const QVariantList &objects, int inSection)
{
    if (!sectionIsWellFormed(inSection) && !(inSection >= 0 && inSection < dataArray_.size()))
        return;
    const QVariantList rows = dataArray_.at(inSection).toMap().value(kRows).toList();
    QList<NSIndexPath> paths;
    for (const QVariant &o : objects) {
        for (int r = 0; r < rows.size(); ++r) {
            const NSIndexPath p {inSection, r};
            if (rows.at(r).toMap().value(QStringLiteral("data")) == o && !paths.contains(p))
                paths.append(p);
        }
    }
    deleteDataArrayByIndexPaths(paths);
}

// Pads the model up to the section first. Heights are stored as whole-number strings: "%.f" turns
// 12.6 into "13". floatOf reads them back.
void PXTableViewV2::setSection(int section, float headerHeight, float footerHeight)
{
    if (section < 0)
        return;
    QVariantMap s = dictionaryForSection(section);
    if (!isMap(s.value(kSectionParams)))
        return;
    QVariantMap params = s.value(kSectionParams).toMap();
    params.insert(QStringLiteral("header_height"), QString::asprintf("%.f", double(headerHeight)));
    params.insert(QStringLiteral("footer_height"), QString::asprintf("%.f", double(footerHeight)));
    s.insert(kSectionParams, params);
    dataArray_[section] = s;
}

// Adds each view once. The destructor deletes kept views that have no parent when it runs.
void PXTableViewV2::keepView(UIView *view)
{
    if (!view)
        return;
    // The table takes section views away and back as they scroll; they stay ours meanwhile.
    view->setRetainedWhenDetached(true);
    if (!keptViews_.contains(view))
        keptViews_.append(view);
}

// A null view removes its key, so the height callbacks fall back to the stored header_height or
// footer_height. A stored view's own frame height wins over those numbers.
void PXTableViewV2::setSection(int section, UIView *headerView, UIView *footerView)
{
    if (section < 0)
        return;
    QVariantMap s = dictionaryForSection(section);
    if (!isMap(s.value(kSectionParams)))
        return;
    QVariantMap params = s.value(kSectionParams).toMap();
    auto put = [&](const QString &key, UIView *v) {
        if (v) {
            keepView(v);
            // Stored as a QObject pointer so that viewOf can cast it back to a UIView.
            params.insert(key, QVariant::fromValue(static_cast<QObject *>(v)));
        } else {
            params.remove(key);
        }
    };
    put(QStringLiteral("header_view"), headerView);
    put(QStringLiteral("footer_view"), footerView);
    s.insert(kSectionParams, params);
    dataArray_[section] = s;
}

// Empties only the params and keeps the rows. Unlike setSection, it never pads the model.
void PXTableViewV2::clearParamsOfSection(int section)
{
    if (section < 0 || section >= dataArray_.size() || !isMap(dataArray_.at(section)))
        return;
    QVariantMap s = dataArray_.at(section).toMap();
    if (!isMap(s.value(kSectionParams)))
        return;
    s.insert(kSectionParams, QVariantMap());
    dataArray_[section] = s;
}

void PXTableViewV2::clearDatasOfSection(int section)
{
    // No delete paths are recorded, so only refreshTable reflects this.
    editRows(section, [](QVariantList &rows) { rows.clear(); });
}

// Keeps every section and its params, empties all rows, and drops the pending insert and delete
// paths, since they no longer match the model.
void PXTableViewV2::clearDatas()
{
    if (dataArray_.isEmpty())
        return;
    insertArray_.clear();
    deleteArray_.clear();
    for (int s = 0; s < dataArray_.size(); ++s)
        clearDatasOfSection(s);
}

void PXTableViewV2::clearTableDatasAndParams()
{
    // Removes sections and params alike. The pending insert and delete lists are left as they are.
    dataArray_.clear();
}

// --- reading -----------------------------------------------------------------------------------

QVariant PXTableViewV2::cellDataOfRow(int row, int inSection) const
{
    // Arguments are row first; the internal helpers take the section first.
    const QVariant v = rowAt(inSection, row).value(QStringLiteral("data"));
    return v.isNull() ? QVariant() : v;
}

QString PXTableViewV2::cellNameOfRow(int row, int inSection) const
{
    const QVariant v = rowAt(inSection, row).value(QStringLiteral("cell"));
    // A non-string "cell" value reads as empty, which makes cellForRow use the blank cell.
    return v.typeId() == QMetaType::QString ? v.toString() : QString();
}

QString PXTableViewV2::cellClassNameForIndexPath(const std::optional<NSIndexPath> &path) const
{
    return path ? cellNameOfRow(path->row, path->section) : QString();
}

QVariant PXTableViewV2::cellDataForIndexPath(const std::optional<NSIndexPath> &path) const
{
    return path ? cellDataOfRow(path->row, path->section) : QVariant();
}

// Returns the first matching row only; equal objects further down are not reported.
std::optional<NSIndexPath> PXTableViewV2::indexPathForData(const QVariant &object, int inSection) const
{
    const int n = rowCount(inSection);
    for (int r = 0; r < n; ++r) {
        if (rowAt(inSection, r).value(QStringLiteral("data")) == object)
            return NSIndexPath {inSection, r};
    }
    return std::nullopt;
}

// True for an empty model, and also when every section has an empty or missing rows list. Sections
// that are not maps are skipped.
bool PXTableViewV2::checkIfDatasClear() const
{
    for (const QVariant &s : dataArray_) {
        if (!isMap(s))
            continue;
        const QVariant rows = s.toMap().value(kRows);
        if (isList(rows) && !rows.toList().isEmpty())
            return false;
    }
    return true;
}

// Falls back to 44 when the last section has no rows, even if earlier sections have some.
// Otherwise it goes through the height callback, so a stored "height" is used when present.
float PXTableViewV2::lastCellHeight()
{
    if (dataArray_.isEmpty())
        return 44;
    const int last = int(dataArray_.size()) - 1;
    const int n = rowCount(last);
    if (n == 0)
        return 44;
    return float(tableViewHeightForRowAtIndexPath(tableView_, NSIndexPath {last, n - 1}));
}

// In placeholder mode it returns the "placeholder" text alone. Otherwise it joins "head", the
// current time and "tail", formatted with the C locale and "yyyy-MM-dd HH:mm" when no "format" is
// given. A value that is not a map gives an empty string.
QString PXTableViewV2::lastRefreshDateAttributed(const QVariant &params, bool isPlaceholder)
{
    if (!isMap(params))
        return QString();
    const QVariantMap p = params.toMap();
    QString text;
    if (isPlaceholder) {
        text = p.value(QStringLiteral("placeholder")).toString();
    } else {
        QString format = p.value(QStringLiteral("format")).toString();
        if (format.isEmpty())
            format = QStringLiteral("yyyy-MM-dd HH:mm");
        text = p.value(QStringLiteral("head")).toString()
            + QLocale::c().toString(QDateTime::currentDateTime(), format) + p.value(QStringLiteral("tail")).toString();
    }
    return text;
}

// --- selection ---------------------------------------------------------------------------------

void PXTableViewV2::selectIndexPath(const std::optional<NSIndexPath> &path, bool animated,
                                    UITableViewScrollPosition position)
{
    // An empty optional does nothing.
    if (path)
        tableView_->selectRowAtIndexPath(*path, animated, position);
}

void PXTableViewV2::deselectIndexPath(const std::optional<NSIndexPath> &path, bool animated)
{
    if (path)
        tableView_->deselectRowAtIndexPath(*path, animated);
}

void PXTableViewV2::deselectAllInSection(int section, bool animated)
{
    const int n = rowCount(section);
    for (int r = 0; r < n; ++r)
        tableView_->deselectRowAtIndexPath(NSIndexPath {section, r}, animated);
}

void PXTableViewV2::setMultiSelectEnabled(bool enabled)
{
    // The flag is kept here and also passed on to the table.
    multiSelectEnabled_ = enabled;
    tableView_->setAllowsMultipleSelection(enabled);
}

// --- settings ----------------------------------------------------------------------------------

void PXTableViewV2::setHeaderLogo(const UIImage &logo)
{
    headerLogo_ = logo;
    if (!logo.isNull() && !logoHeaderView_) {
        logoHeaderView_ = new PXTLogoView(QRectF(0, -1000, frame().width(), 1000), 0);
        logoHeaderView_->setRetainedWhenDetached(true);
        logoHeaderView_->setLogo(logo);
    }
    if (logo.isNull() && logoHeaderView_ && logoHeaderView_->superview())
        logoHeaderView_->removeFromSuperview();
}

void PXTableViewV2::setFooterLogo(const UIImage &logo)
{
    footerLogo_ = logo;
    if (!logo.isNull() && !logoFooterView_) {
        // Placed at the current frame bottom; refreshTable moves it to the end of the content
        // before attaching it.
        logoFooterView_ = new PXTLogoView(QRectF(0, frame().height(), frame().width(), 1000), 1);
        logoFooterView_->setRetainedWhenDetached(true);
        logoFooterView_->setLogo(logo);
    }
    if (logo.isNull() && logoFooterView_ && logoFooterView_->superview())
        logoFooterView_->removeFromSuperview();
}

// The control gets the placeholder title and is attached to the table only when that title is
// non-empty. "color" is applied only when it converts to a QColor.
void PXTableViewV2::setRefreshDateParams(const QVariantMap &params)
{
    refreshDateParams_ = params;
    const QString title = lastRefreshDateAttributed(params, true);
    if (!title.isEmpty() && dragRefreshControll_) {
        dragRefreshControll_->setTitles(title, title, title);
        if (params.value(QStringLiteral("color")).canConvert<QColor>())
            dragRefreshControll_->setTintColor(params.value(QStringLiteral("color")).value<QColor>());
        if (dragRefreshControll_->superview() != tableView_)
            tableView_->addSubview(dragRefreshControll_);
    }
}

// --- requests ----------------------------------------------------------------------------------

void PXTableViewV2::tableTrigger(int kind)
{
    // A request already in progress blocks every new one, so one refresh or load more runs at a
    // time until doneLoading.
    if (loadingType_ != 0)
        return;
    if (kind == PXListTriggerRefresh) {
        // Refresh style 0 turns refresh requests off entirely, and load-more style 0 turns load
        // more off. In both cases the delegate is not told.
        if (refreshStyle_ == 0)
            return;
        loadingType_ = 1;
        if (refreshCoverView_ && refreshCoverView_->superview())
            refreshCoverView_->startWaiting();
        if (dragRefreshControll_ && dragRefreshControll_->superview() == tableView_
            && !dragRefreshControll_->isRefreshing()) {
            // The platform control reports a refresh started from code as a value change
            // too; that one is ours and asks for nothing.
            beginningRefresh_ = true;
            dragRefreshControll_->beginRefreshing();
            beginningRefresh_ = false;
            // Scrolls up by the control's height so it is visible while refreshing.
            tableView_->setContentOffset(
                QPointF(tableView_->contentOffset().x(), -dragRefreshControll_->frame().height()), true);
        }
    } else if (kind == PXListTriggerLoadMore) {
        if (loadMoreStyle_ == 0)
            return;
        loadingType_ = 2;
        if (moreFooterView_)
            moreFooterView_->startWaiting();
    }
    // A kind other than refresh or load more changes no state but still reaches the delegate.
    if (PXTableViewV2Delegate *d = delegate())
        d->PXTableViewV2DidTrigger(PXListTriggerKind(kind), this);
}

// A pull during another request does not queue; the control is ended at once.
void PXTableViewV2::dragRefreshAction()
{
    if (beginningRefresh_)
        return;
    if (loadingType_ == 0)
        tableTrigger(PXListTriggerRefresh);
    else if (dragRefreshControll_)
        dragRefreshControll_->endRefreshing();
}

// Fires once the bottom is within 40 points, and only when the content at least fills the frame.
// With content 1000 and frame 500, that means an offset of 460 or more.
void PXTableViewV2::checkAndTriggerLoadMore()
{
    if (loadingType_ != 0 || !moreFooterView_)
        return;
    const double C = tableView_->contentSize().height();
    const double F = tableView_->frame().height();
    if (C >= F && tableView_->contentOffset().y() >= C - 40 - F)
        tableTrigger(PXListTriggerLoadMore);
}

void PXTableViewV2::moreFooterViewDidTapTrigger()
{
    // In style 1 a scroll also triggers load more; a tap on the footer triggers it in both style 1
    // and style 2.
    if (loadMoreStyle_ == 1 || loadMoreStyle_ == 2)
        tableTrigger(PXListTriggerLoadMore);
}

void PXTableViewV2::refreshCoverViewDidTapTrigger()
{
    tableTrigger(PXListTriggerRefresh);
}

// Undoes the state of the current request and always returns to idle, even when no request was
// running.
void PXTableViewV2::doneLoading()
{
    if (loadingType_ == 1) {
        if (refreshCoverView_ && refreshCoverView_->superview()) {
            refreshCoverView_->stopWaiting();
            // The cover is removed once the refresh finishes, whatever its result.
            refreshCoverView_->removeFromSuperview();
        }
        if (dragRefreshControll_ && dragRefreshControll_->superview() == tableView_
            && dragRefreshControll_->isRefreshing()) {
            const QString title = lastRefreshDateAttributed(refreshDateParams_, false);
            if (!title.isEmpty())
                dragRefreshControll_->setTitles(title, title, title);
            dragRefreshControll_->endRefreshing();
            QPointer<UITableView> table = tableView_;
            // Scrolls back to the top half a second after the control ends. The QPointer skips the
            // scroll if the table is gone by then.
            dispatch_after(500, this, [table] {
                if (table)
                    table->setContentOffset(QPointF(table->contentOffset().x(), 0), true);
            });
        }
    } else if (loadingType_ == 2) {
        if (moreFooterView_)
            moreFooterView_->stopWaiting();
    }
    loadingType_ = 0;
}

// --- showing -----------------------------------------------------------------------------------

void PXTableViewV2::placeFooter()
{
    if (loadMoreStyle_ == 1 || loadMoreStyle_ == 2) {
        const double C = tableView_->contentSize().height();
        tableView_->setContentSize(QSizeF(tableView_->contentSize().width(), C + 40));
        QRectF f = moreFooterView_->frame();
        f.moveTop(C);
        f.setHeight(C >= tableView_->frame().height() ? 1000 : lastCellHeight());
        moreFooterView_->setFrame(f);
        if (moreFooterView_->superview() != tableView_)
            tableView_->addSubview(moreFooterView_);
    } else if (loadMoreStyle_ == 0 && moreFooterView_->superview()) {
        moreFooterView_->removeFromSuperview();
    }
}

void PXTableViewV2::refreshTable()
{
    // Finishing the pending request first means a refresh or load-more response is settled and
    // shown in one call.
    doneLoading();
    // An empty model returns before reloading, so the table keeps showing its previous rows.
    if (dataArray_.isEmpty())
        return;
    tableView_->reloadData();
    placeFooter();
    // Refresh style 1 keeps the pull control attached; style 0 removes it.
    if (refreshStyle_ == 1) {
        if (dragRefreshControll_->superview() != tableView_)
            tableView_->addSubview(dragRefreshControll_);
    } else if (refreshStyle_ == 0 && dragRefreshControll_->superview()) {
        dragRefreshControll_->removeFromSuperview();
    }
    // The footer logo only applies without load more, and it is attached only when the content is
    // taller than the frame.
    if (loadMoreStyle_ == 0) {
        if (!footerLogo_.isNull()) {
            if (logoFooterView_) {
                QRectF f = logoFooterView_->frame();
                f.moveTop(tableView_->contentSize().height());
                logoFooterView_->setFrame(f);
                if (tableView_->contentSize().height() > tableView_->frame().height()
                    && logoFooterView_->superview() != tableView_)
                    tableView_->addSubview(logoFooterView_);
            }
        } else if (logoFooterView_ && logoFooterView_->superview()) {
            logoFooterView_->removeFromSuperview();
        }
    }
    // The header logo only applies when refresh is off, where the pull control would otherwise
    // sit.
    if (refreshStyle_ == 0) {
        if (!headerLogo_.isNull()) {
            if (logoHeaderView_) {
                QRectF f = logoHeaderView_->frame();
                f.moveTop(-1000);
                logoHeaderView_->setFrame(f);
                if (logoHeaderView_->superview() != tableView_)
                    tableView_->addSubview(logoHeaderView_);
            }
        } else if (logoHeaderView_ && logoHeaderView_->superview()) {
            logoHeaderView_->removeFromSuperview();
        }
    }
}

void PXTableViewV2::refreshTableWithAnimation(UITableViewRowAnimation animation)
{
    doneLoading();
    // Pending inserts take precedence. When deletes are pending too, they wait for the next call.
    // With nothing pending the method returns without touching the table.
    if (!insertArray_.isEmpty()) {
        tableView_->beginUpdates();
        tableView_->insertRowsAtIndexPaths(insertArray_, animation);
        tableView_->endUpdates();
        insertArray_.clear();
    } else if (!deleteArray_.isEmpty()) {
        tableView_->beginUpdates();
        tableView_->deleteRowsAtIndexPaths(deleteArray_, animation);
        tableView_->endUpdates();
        deleteArray_.clear();
    } else {
        return;
    }
    // The table's own content size no longer counts the footer's 40 points.
    if (moreFooterView_ && moreFooterView_->superview() == tableView_)
        placeFooter();
}

// Empties the rows first so nothing shows through. The cover goes onto this view rather than the
// table, so it does not scroll with the content.
void PXTableViewV2::showTapRefreshCover()
{
    clearDatas();
    refreshTable();
    refreshCoverView_->setFrame(QRectF(0, 0, frame().width(), frame().height()));
    addSubview(refreshCoverView_);
}

// --- table callbacks ---------------------------------------------------------------------------

int PXTableViewV2::numberOfSectionsInTableView(UITableView *)
{
    // The table always gets at least one section, even with an empty model.
    return dataArray_.isEmpty() ? 1 : int(dataArray_.size());
}

int PXTableViewV2::tableViewNumberOfRowsInSection(UITableView *, int section)
{
    return rowCount(section);
}

UITableViewCell *PXTableViewV2::blankCell()
{
    // Used for rows with no cell name or an unregistered one. The transparent background lets the
    // table's background show through.
    UITableViewCell *cell = tableView_->dequeueReusableCellWithIdentifier(kBlankCell);
    if (!cell) {
        cell = new UITableViewCell(UITableViewCellStyle::Default, kBlankCell);
        cell->setBackgroundColor(Qt::transparent);
    }
    return cell;
}

UITableViewCell *PXTableViewV2::tableViewCellForRowAtIndexPath(UITableView *, const NSIndexPath &path)
{
    const QString name = cellNameOfRow(path.row, path.section);
    if (name.isEmpty())
        return blankCell();
    // The cell name doubles as the reuse identifier, so each registered class has its own pool.
    UITableViewCell *cell = tableView_->dequeueReusableCellWithIdentifier(name);
    if (!cell)
        cell = PXTableCellRegistry::create(name, UITableViewCellStyle::Default, name);
    if (!cell)
        return blankCell();
    // setCellData runs on every reuse. A cell that does not implement PXCellDataReceiver is shown
    // without its row data.
    if (auto *receiver = dynamic_cast<PXCellDataReceiver *>(cell))
        receiver->setCellData(cellDataOfRow(path.row, path.section));
    return cell;
}

// Builds a throwaway cell of the row's class, which unique_ptr deletes on return. After
// setCellData, the cell's content view height is the row height. Any cell that cannot be measured,
// whether unnamed, unregistered or not a receiver, counts as 44.
double PXTableViewV2::measureRow(const QString &cell, const QVariant &data)
{
    if (cell.isEmpty())
        return 44;
    std::unique_ptr<UITableViewCell> probe(
        PXTableCellRegistry::create(cell, UITableViewCellStyle::Default, QStringLiteral("testCell")));
    auto *receiver = dynamic_cast<PXCellDataReceiver *>(probe.get());
    if (!receiver)
        return 44;
    receiver->setCellData(data);
    return double(float(probe->contentView()->frame().height()));
}

double PXTableViewV2::tableViewHeightForRowAtIndexPath(UITableView *, const NSIndexPath &path)
{
    // A row may carry its height, measured once by its owner: a long list then costs no
    // measuring cell per row on every reload.
    const QVariant known = rowAt(path.section, path.row).value(QStringLiteral("height"));
    // Any valid stored value is used as it stands; a value that does not convert to a number gives
    // 0.
    if (known.isValid())
        return known.toDouble();
    return measureRow(cellNameOfRow(path.row, path.section), cellDataOfRow(path.row, path.section));
}

double PXTableViewV2::tableViewHeightForHeaderInSection(UITableView *, int section)
{
    // A stored header view's frame height wins over a stored header_height. With neither, the
    // header height is 0.
    if (UIView *v = viewOf(valueAt(section, "header_view")))
        return v->frame().height();
    const QVariant h = valueAt(section, "header_height");
    return h.isValid() ? double(floatOf(h)) : 0.0;
}

double PXTableViewV2::tableViewHeightForFooterInSection(UITableView *, int section)
{
    // Same order as for the header: the view's height first, then footer_height, then 0.
    if (UIView *v = viewOf(valueAt(section, "footer_view")))
        return v->frame().height();
    const QVariant h = valueAt(section, "footer_height");
    return h.isValid() ? double(floatOf(h)) : 0.0;
}

UIView *PXTableViewV2::tableViewViewForHeaderInSection(UITableView *, int section)
{
    return viewOf(valueAt(section, "header_view"));
}

UIView *PXTableViewV2::tableViewViewForFooterInSection(UITableView *, int section)
{
    return viewOf(valueAt(section, "footer_view"));
}

void PXTableViewV2::tableViewDidSelectRowAtIndexPath(UITableView *, const NSIndexPath &path)
{
    // The row's data goes to the delegate together with its index path.
    const QVariant data = cellDataOfRow(path.row, path.section);
    if (PXTableViewV2Delegate *d = delegate())
        d->PXTableViewV2DidSelectIndexPath(path, data, this);
}

void PXTableViewV2::tableViewDidDeselectRowAtIndexPath(UITableView *, const NSIndexPath &path)
{
    const QVariant data = cellDataOfRow(path.row, path.section);
    if (PXTableViewV2Delegate *d = delegate())
        d->PXTableViewV2DidDeselectIndexPath(path, data, this);
}

void PXTableViewV2::scrollViewDidScroll(UIScrollView *)
{
    // The delegate is told before the load-more check and the logo updates run.
    if (PXTableViewV2Delegate *d = delegate())
        d->PXTableViewV2DidScroll(this);
    if (loadMoreStyle_ == 1)
        checkAndTriggerLoadMore();
    const double y = tableView_->contentOffset().y();
    const double C = tableView_->contentSize().height(), F = tableView_->frame().height();
    // Shows as much of the header logo as has been pulled past the top: an offset of -30 shows 30
    // points.
    if (refreshStyle_ == 0 && !headerLogo_.isNull() && logoHeaderView_ && y < 0)
        logoHeaderView_->setShowHeight(float(-y));
    // With content 1000 and frame 500, an offset of 560 shows 60 points of the footer logo.
    if (loadMoreStyle_ == 0 && !footerLogo_.isNull() && logoFooterView_ && y > C - F)
        logoFooterView_->setShowHeight(float(y - (C - F)));
}

void PXTableViewV2::scrollViewDidEndDecelerating(UIScrollView *)
{
    // Passes straight through to the delegate, as scrollViewDidEndDragging does.
    if (PXTableViewV2Delegate *d = delegate())
        d->PXTableViewV2DidEndDecelerating(this);
}

void PXTableViewV2::scrollViewDidEndDragging(UIScrollView *, bool willDecelerate)
{
    if (PXTableViewV2Delegate *d = delegate())
        d->PXTableViewV2DidEndDragging(this, willDecelerate);
}
