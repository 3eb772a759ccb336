/*
 * Builds and runs the microblog compose screen: a two-section table of product, text box with
 * counter and stored account, under a fixed header with back and submit buttons. Typing is held to
 * a budget of weighted lengths taken from a GB 18030 byte table, checked before each change and
 * shown after it. Submitting copies the text, picture and token on the main thread, posts through
 * the Sina or Tencent engine on the global pool, and returns on the main queue through a guarded
 * pointer, so a screen already closed is not called back.
 */
#include "Common/PXShareCenter/PXShareContentVC.h"

#include "Common/PXShareCenter/PXOAuth2VC.h"
#include "Common/PXShareCenter/PXSinaWeiBoEngine.h"
#include "Common/PXShareCenter/PXTCWeiBoEngine.h"
#include "PXDevLib/PXFuncLib/PXFunction/PXFunction.h"
#include "PXDevLib/PXUILib/PXImageView/PXImageView.h"
#include "PXDevLib/PXUILib/UIFactory/UIFactory.h"
#include "PXEngine/Common/PXMoney.h"
#include "platform/foundation/PXDispatch.h"
#include "platform/uikit/CALayer.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UINavigationController.h"

#include <unicode/ucnv.h>

#include <array>
#include <cmath>

namespace {

// Heights of the two rows of section 0; the account row in section 1 takes whatever is left of the
// table's height.
constexpr double kComposeProductRow = 160;
constexpr double kComposeTextRow = 343;
// Wait before a successful post closes the screen.
constexpr double kComposeCloseAfterMs = 2000;

QColor composeGrey(int n)
{
    return QColor(n, n, n);
}

// GB 18030 byte lengths of the BMP code units, made once with ICU's converter (one converter,
// opened for the table and closed after). The counter runs on every keystroke: a table lookup per
// character keeps it cheaper than encoding the text. Surrogate pairs (four bytes) are counted apart.
const std::array<quint8, 0x10000> &composeGbTable()
{
    // The lambda runs once, under C++ static-initialization rules, so the first count pays for all
    // 65536 conversions and later counts only index the table.
    static const std::array<quint8, 0x10000> table = [] {
        std::array<quint8, 0x10000> t{};
        UErrorCode status = U_ZERO_ERROR;
        UConverter *converter = ucnv_open("GB18030", &status);
        for (int unit = 0; unit < 0x10000; ++unit) {
            // A lone surrogate half cannot be converted by itself; giving each half 2 makes a
            // valid pair add up to its four bytes.
            if (unit >= 0xD800 && unit <= 0xDFFF) {
                t[unit] = 2;   // half of a four-byte pair
                continue;
            }
            // Without a converter every unit still gets a length: 1 below 0x80, otherwise 2.
            if (U_FAILURE(status) || !converter) {
                t[unit] = unit < 0x80 ? 1 : 2;
                continue;
            }
            const UChar ch = UChar(unit);
            char out[8];
            UErrorCode one = U_ZERO_ERROR;
            // Each code unit is converted alone; a unit the converter rejects or turns into
            // nothing is counted as 2.
            const int32_t n = ucnv_fromUChars(converter, out, int32_t(sizeof(out)), &ch, 1, &one);
            t[unit] = quint8(U_SUCCESS(one) && n > 0 ? n : 2);
        }
        // The converter is needed only while the table is filled.
        if (converter)
            ucnv_close(converter);
        return t;
    }();
    return table;
}

// The GB 18030 length of `text` in bytes.
int composeGbLength(QStringView text)
{
    const std::array<quint8, 0x10000> &table = composeGbTable();
    // Sums one table entry per UTF-16 unit: "a中" gives 1 + 2 = 3 bytes.
    int total = 0;
    for (const QChar ch : text)
        total += table[ch.unicode()];
    return total;
}

// The remembered offset of the keyboard-hiding rule, one for the whole process.
int composeRememberedOffset = 0;

}  // namespace

PXShareContentVC::PXShareContentVC(QObject *parent) : UIViewController(parent) {}

PXShareContentVC::~PXShareContentVC() = default;

// Returns a screen whose view is not loaded yet; the caller pushes it.
PXShareContentVC *PXShareContentVC::forShare(qint64 type, const PXShareProduct &product)
{
    auto *vc = new PXShareContentVC();
    vc->setType(type);
    vc->setProduct(product);
    return vc;
}

int PXShareContentVC::textNum() const
{
    // Example: a product name of 30 UTF-16 units leaves 130 - 30 = 100 for the typed text; the
    // name itself is not weighted here.
    return kBudget - int(product_.content.size());
}

int PXShareContentVC::firstNonSpace(const QString &text)
{
    for (int i = 0; i < text.size(); ++i) {
        if (text.at(i) != QLatin1Char(' '))
            return i;
    }
    // Returning 0 for empty or all-space text makes textCount keep every one of those spaces.
    return 0;
}

int PXShareContentVC::textCount(const QString &text, bool keepLeadingSpaces)
{
    if (text.isEmpty())
        return 0;
    // With leading spaces dropped, "  ab" is counted as "ab".
    const QStringView rest = keepLeadingSpaces ? QStringView(text) : QStringView(text).mid(firstNonSpace(text));
    // Halves the byte count, rounding up: "ab中" is 1 + 1 + 2 = 4 bytes, (4 + 1) / 2 = 2; a lone
    // "a" is (1 + 1) / 2 = 1.
    return (composeGbLength(rest) + 1) / 2;
}

QString PXShareContentVC::postText() const
{
    // Before the text row is built there is no text box, and the typed part is empty.
    const QString typed = contentView_ ? contentView_->text() : QString();
    // The three parts are joined by single spaces even when the typed text is empty, and the whole
    // string is escaped here, so the engines receive it already encoded.
    return PXFunction::URLEncodedString(QStringLiteral("%1 %2 %3").arg(typed, product_.content, product_.url));
}

// ---- layout ----

void PXShareContentVC::viewDidLoad()
{
    view()->setFrame(QRectF(0, 0, kWidth, kHeight));
    view()->setBackgroundColor(Qt::white);
    buildHeader();
    // The table starts under the 49-point header and its one-point rule.
    tableView_ = new UITableView(QRectF(0, 50, kWidth, kHeight - 50), UITableViewStyle::Plain);
    tableView_->setBackgroundColor(Qt::white);
    tableView_->setSeparatorStyle(UITableViewCellSeparatorStyle::None);
    tableView_->setDataSource(this);
    tableView_->setDelegate(this);
    view()->addSubview(tableView_);
    tableView_->reloadData();
}

void PXShareContentVC::buildHeader()
{
    auto *header = new UIView(QRectF(0, 0, kWidth, 49));
    header->setBackgroundColor(Qt::transparent);
    header->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    view()->addSubview(header);
    auto *submit = UIButton::buttonWithType(UIButtonType::Custom);
    submit->setFrame(QRectF(618, 0, 90, 49));
    submit->setTitle(QStringLiteral("提交"));
    submit->titleLabel()->setFont(UIFont::systemFontOfSize(16));
    submit->setTitleColor(composeGrey(100), UIControlStateNormal);
    submit->setTitleColor(composeGrey(100), UIControlStateHighlighted);
    submit->addTarget(this, [this](UIControl *, UIEvent *) { share(); }, UIControlEventTouchUpInside);
    header->addSubview(submit);
    auto *title = new UILabel(QRectF(60, 15, 558, 20));
    title->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    title->setTextAlignment(NSTextAlignment::Center);
    title->setTextColor(composeGrey(100));
    title->setFont(UIFont::systemFontOfSize(18));
    title->setBackgroundColor(Qt::transparent);
    // Any type other than Sina gets the Tencent title.
    title->setText(type_ == PXShareTypeSinaWeibo ? QStringLiteral("分享到新浪微博") : QStringLiteral("分享到腾讯微博"));
    header->addSubview(title);
    auto *rule = new UIView(QRectF(0, 49, kWidth, 1));
    rule->setBackgroundColor(composeGrey(230));
    view()->addSubview(rule);
    auto *back = UIButton::buttonWithType(UIButtonType::Custom);
    back->setFrame(QRectF(20, 15, 19, 19));
    back->setBackgroundImage(UIImage::imageNamed(QStringLiteral("btn_back.png")));
    // Back goes through the same close path as a successful post.
    back->addTarget(this, [this](UIControl *, UIEvent *) { btnClose(); }, UIControlEventTouchUpInside);
    header->addSubview(back);
}

int PXShareContentVC::tableViewNumberOfRowsInSection(UITableView *, int section)
{
    // Section 0 holds the product and text rows, section 1 the account row.
    return section == 0 ? 2 : 1;
}

double PXShareContentVC::tableViewHeightForRowAtIndexPath(UITableView *tableView, const NSIndexPath &indexPath)
{
    if (indexPath.section == 0)
        return indexPath.row == 0 ? kComposeProductRow : kComposeTextRow;
    // With the full height of 748 the table is 698 high, so this row gets 698 - (160 + 343) = 195.
    return tableView->frame().height() - (kComposeProductRow + kComposeTextRow);
}

UITableViewCell *PXShareContentVC::tableViewCellForRowAtIndexPath(UITableView *tableView, const NSIndexPath &indexPath)
{
    const QString identifier = QStringLiteral("cell");
    // All rows share one identifier, so a reused cell may have shown another row; its subviews are
    // cleared below before the row is rebuilt.
    UITableViewCell *cell = tableView->dequeueReusableCellWithIdentifier(identifier);
    if (!cell) {
        cell = new UITableViewCell(UITableViewCellStyle::Default, identifier);
        cell->setSelectionStyle(UITableViewCellSelectionStyle::None);
    }
    cell->setBackgroundColor(Qt::white);
    cell->contentView()->setBackgroundColor(Qt::white);
    // The text box and its counter survive the rows' rebuilding; everything else is made anew.
    for (UIView *sub : QList<UIView *>(cell->contentView()->subviews())) {
        sub->removeFromSuperview();
        // Detaching comes first so the kept text box and counter can be added to the new row's
        // content.
        if (sub != contentView_.data() && sub != numLbl_.data())
            sub->deleteLater();
    }
    if (indexPath.section == 1)
        buildAccountRow(cell->contentView());
    else if (indexPath.row == 0)
        buildProductRow(cell->contentView());
    else
        buildTextRow(cell->contentView());
    return cell;
}

void PXShareContentVC::buildProductRow(UIView *content)
{
    // A new picture view on each build; share() reads the image from the one made last.
    productImage_ = new PXImageView(QRectF(70, 30, 100, 100));
    productImage_->layer()->setBorderWidth(1);
    productImage_->layer()->setBorderColor(composeGrey(230));
    productImage_->setTag(kProductImageTag);
    productImage_->setImageURL(product_.imageUrl);
    content->addSubview(productImage_);
    const double x = 70 + 100 + 20;
    auto *name = new UILabel(QRectF(x, 45, 465, 40));
    name->setNumberOfLines(2);
    name->setLineBreakMode(NSLineBreakMode::ByWordWrapping);
    name->setTextColor(composeGrey(50));
    name->setFont(UIFont::systemFontOfSize(14));
    name->setBackgroundColor(Qt::transparent);
    name->setText(product_.content);
    const QSizeF fits = name->sizeThatFits(QSizeF(465, 40));
    // The name is at most 40 points high, two lines at 14 points, and shrinks to one line when
    // that fits, which moves the price up since it sits 20 points under the name.
    name->setFrame(QRectF(x, 45, 465, std::min(40.0, std::ceil(fits.height()))));
    content->addSubview(name);
    auto *price = new UILabel(QRectF(x, name->frame().bottom() + 20, 465, 20));
    price->setTextColor(QColor(255, 70, 60));
    price->setFont(UIFont::systemFontOfSize(14));
    price->setBackgroundColor(Qt::transparent);
    price->setText(pxPriceAsSent(product_.sale_price, u"¥ "));
    content->addSubview(price);
}

void PXShareContentVC::buildTextRow(UIView *content)
{
    const double width = view()->frame().width();
    // The text box, its placeholder and the counter are made once, so typed text survives table
    // reloads.
    if (!contentView_) {
        contentView_ = new UITextView(QRectF(70, 10, width - 130, 180));
        contentView_->setDelegate(this);
        contentView_->setBackgroundColor(Qt::transparent);
        contentView_->layer()->setBorderWidth(1);
        contentView_->layer()->setBorderColor(composeGrey(230));
        contentView_->setContentInset(UIEdgeInsetsMake(5, 0, 0, 0));
        contentView_->setFont(UIFont::boldSystemFontOfSize(14));
        auto *placeholder = new UILabel(QRectF(5, 5, 150, 30));
        placeholder->setFont(UIFont::systemFontOfSize(14));
        placeholder->setTextColor(composeGrey(200));
        placeholder->setBackgroundColor(Qt::transparent);
        placeholder->setText(QStringLiteral("输入您的分享内容"));
        placeholder->setTag(kPlaceholderTag);
        placeholder->setUserInteractionEnabled(false);
        contentView_->addSubview(placeholder);
        // At the text box's lower right; a width of 708 puts it at x 508.
        numLbl_ = new UILabel(QRectF(width - 200, 185, 130, 30));
        numLbl_->setTextColor(composeGrey(150));
        numLbl_->setFont(UIFont::systemFontOfSize(14));
        numLbl_->setTextAlignment(NSTextAlignment::Right);
        numLbl_->setBackgroundColor(Qt::transparent);
        // Starts at the whole budget because the box is empty.
        numLbl_->setText(QStringLiteral("%1/180").arg(textNum()));
    }
    content->addSubview(contentView_);
    content->addSubview(numLbl_);
    // The caption sits 40 points under the text box: 10 + 180 + 40 = 230.
    auto *caption = new UILabel(QRectF(width - 155, contentView_->frame().bottom() + 40, 100, 12));
    caption->setTextColor(composeGrey(50));
    caption->setFont(UIFont::systemFontOfSize(14));
    caption->setBackgroundColor(Qt::transparent);
    caption->setText(QStringLiteral("分享自手机朗阅"));
    content->addSubview(caption);
    // The rule at 342 is the bottom edge of the 343-point row.
    auto *rule = new UIView(QRectF(0, 342, kWidth, 1));
    rule->setBackgroundColor(composeGrey(230));
    content->addSubview(rule);
}

void PXShareContentVC::buildAccountRow(UIView *content)
{
    content->setBackgroundColor(composeGrey(250));
    // A fresh copy of the stored account on each build, so a rebuild after switching shows the new
    // avatar and name.
    const PXShareCenter::Accounts stored = PXShareCenter::sharedCenter()->accounts();
    const bool sina = type_ == PXShareTypeSinaWeibo;
    auto *avatar = new PXImageView(QRectF(70, 60, 72, 72));
    avatar->setClipsToBounds(true);
    avatar->layer()->setCornerRadius(36);
    avatar->layer()->setMasksToBounds(true);
    avatar->setBackgroundColor(composeGrey(238));
    avatar->setImageURL(sina ? stored.sinaImage : stored.tcImage);
    content->addSubview(avatar);
    auto *name = new UILabel(QRectF(avatar->frame().right() + 17, 70, 140, 62));
    name->setTextColor(composeGrey(150));
    name->setFont(UIFont::boldSystemFontOfSize(14));
    name->setBackgroundColor(Qt::transparent);
    name->setText(sina ? stored.sinaScreenName : stored.tcNick);
    content->addSubview(name);
    auto *change = UIButton::buttonWithType(UIButtonType::Custom);
    change->setFrame(QRectF(578, 70, 90, 60));
    change->setBackgroundColor(Qt::white);
    change->setTitle(QStringLiteral("切换帐号"));
    change->titleLabel()->setFont(UIFont::boldSystemFontOfSize(14));
    change->setTitleColor(composeGrey(100), UIControlStateNormal);
    change->addTarget(this, [this](UIControl *, UIEvent *) { changeBtn(); }, UIControlEventTouchUpInside);
    content->addSubview(change);
}

void PXShareContentVC::tableViewDidSelectRowAtIndexPath(UITableView *tableView, const NSIndexPath &indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, true);
    // A tap anywhere in the account row does what "切换帐号" does.
    if (indexPath.section == 1)
        changeBtn();
}

void PXShareContentVC::scrollViewDidScroll(UIScrollView *scrollView)
{
    // The text box scrolls too; only the table's scrolling counts.
    if (scrollView != tableView_)
        return;
    const int y = int(scrollView->contentOffset().y());
    // Moving down more than 30 points past the remembered offset hides the keyboard; moving up
    // more than 50 only moves the mark. Example: from 0, offset 31 hides it and remembers 31; back
    // at -20 is 51 up, so -20 is remembered.
    if (y - composeRememberedOffset > 30) {
        // The mark is shared by every compose screen, so a new screen starts from the last one's
        // offset.
        composeRememberedOffset = y;
        if (contentView_)
            contentView_->resignFirstResponder();
    } else if (composeRememberedOffset - y > 50) {
        composeRememberedOffset = y;
    }
}

// ---- text box ----

void PXShareContentVC::setPlaceholderHidden(bool hidden)
{
    if (!contentView_)
        return;
    // The placeholder is found by its tag among the text box's subviews.
    if (UIView *placeholder = contentView_->viewWithTag(kPlaceholderTag))
        placeholder->setHidden(hidden);
}

bool PXShareContentVC::textViewShouldBeginEditing(UITextView *)
{
    // Hidden both when editing may begin and when it does.
    setPlaceholderHidden(true);
    return true;
}

void PXShareContentVC::textViewDidBeginEditing(UITextView *)
{
    setPlaceholderHidden(true);
}

void PXShareContentVC::textViewDidEndEditing(UITextView *textView)
{
    // Only an empty box shows the placeholder again.
    if (textView->text().isEmpty())
        setPlaceholderHidden(false);
}

bool PXShareContentVC::textViewShouldChangeTextInRange(UITextView *textView, NSRange range, const QString &text)
{
    const QString current = textView->text();
    // True when the edit starts after the first non-space, where spaces in the new or replaced
    // text lie inside the counted text; at the start they would be dropped, as the whole-text
    // count drops them.
    const bool keep = range.location > firstNonSpace(current);
    const int replaced = textCount(current.mid(range.location, range.length), keep);
    // The text after the edit must fit the budget. Example: budget 100 with 99 counted, typing "中"
    // gives 99 + 1 - 0 = 100, allowed; one more gives 101 and is refused.
    return textCount(current, false) + textCount(text, keep) - replaced <= textNum();
}

void PXShareContentVC::textViewDidChange(UITextView *textView)
{
    // Shows what is left: the budget minus the text's count without leading spaces.
    if (numLbl_)
        numLbl_->setText(QString::number(textNum() - textCount(textView->text(), false)));
}

// ---- actions ----

void PXShareContentVC::share()
{
    // A second tap while a post runs does nothing; posting_ is cleared only in respond().
    if (posting_)
        return;
    // Text and type are copied on the main thread, so the worker never reads the screen.
    const QString status = postText();
    const qint64 type = type_;
    // A screen closed before the post ends is not called back.
    QPointer<PXShareContentVC> self = this;
    const auto deliver = [self](bool ok) {
        // The engines answer on the global pool, and respond() touches views, so it must run on
        // the main queue.
        dispatch_main_async([self, ok] {
            if (self)
                self->respond(ok);
        });
    };
    // For any other type neither branch runs: posting_ stays false and nothing is shown.
    if (type == PXShareTypeSinaWeibo) {
        // The picture as shown now: absent while it is still loading, which makes a text post.
        const UIImage shown = productImage_ ? productImage_->image() : UIImage();
        const PXWeiBoPicture pic = shown.isNull() ? PXWeiBoPicture() : PXWeiBoPicture(shown.toImage());
        // The Sina token is read now and passed in; the Tencent call below gets an empty token.
        const QString token = PXShareCenter::sharedCenter()->sinaAccessToken();
        posting_ = true;
        // The engine holds its service's lock, so posts to one service run one after another.
        dispatch_global_async([status, pic, token, deliver] { deliver(PXSinaWeiBoEngine::postWeibo(status, pic, token)); });
    } else if (type == PXShareTypeTCWeibo) {
        const QString imageUrl = product_.imageUrl;
        posting_ = true;
        // Tencent gets the picture address, not the loaded image; an empty address posts text
        // only.
        dispatch_global_async([status, imageUrl, deliver] {
            deliver(PXTCWeiBoEngine::postWeibo(status, imageUrl.isEmpty() ? PXWeiBoPicture() : PXWeiBoPicture(imageUrl),
                                               QString()));
        });
    }
}

void PXShareContentVC::respond(bool success)
{
    // Cleared first so the user can try again after a failure.
    posting_ = false;
    UIFactory::showErrorMsg(success ? QStringLiteral("发送成功") : QStringLiteral("发送失败"), view());
    // Closes after the 2-second message; btnClose checks that this screen is still on top.
    if (success)
        dispatch_after(int(kComposeCloseAfterMs), this, [this] { btnClose(); });
}

void PXShareContentVC::changeBtn()
{
    // Pushes the authorization screen in switch mode, carrying the same product.
    if (UINavigationController *nav = navigationController())
        nav->pushViewController(PXOAuth2VC::forShare(type_, PXOAuthViewTypeSwitch, product_), true);
}

void PXShareContentVC::btnClose()
{
    UINavigationController *nav = navigationController();
    // Pops only when this screen is on top, so a late close after another screen was pushed does
    // not pop that one.
    if (nav && nav->topViewController() == this)
        nav->popViewController(true);
}
