#pragma once

#include "platform/uikit/UIImage.h"
#include "platform/uikit/UITextField.h"

#include <QPointer>
#include <memory>

class UISearchBar;
class UISearchBarFieldDelegate;

// What a search bar asks and tells; every operation is optional.
class UISearchBarDelegate
{
public:
    virtual ~UISearchBarDelegate() = default;
    virtual bool searchBarShouldBeginEditing(UISearchBar *) { return true; }
    virtual void searchBarTextDidBeginEditing(UISearchBar *) {}
    virtual bool searchBarShouldEndEditing(UISearchBar *) { return true; }
    virtual void searchBarTextDidEndEditing(UISearchBar *) {}
    virtual void searchBarTextDidChange(UISearchBar *, const QString &searchText) { Q_UNUSED(searchText); }
    virtual bool searchBarShouldChangeTextInRange(UISearchBar *, NSRange range, const QString &text)
    {
        Q_UNUSED(range);
        Q_UNUSED(text);
        return true;
    }
    virtual void searchBarSearchButtonClicked(UISearchBar *) {}
    virtual void searchBarCancelButtonClicked(UISearchBar *) {}
};

enum class UIBarStyle { Default, Black };
enum class UISearchBarStyle { Default, Prominent, Minimal };

// A search box: a rounded text field with a magnifier and a clear button, a placeholder, the
// Search return key and an optional cancel button ("取消"). The bar is the field's delegate and
// reports to its own delegate.
class UISearchBar : public UIView
{
    Q_OBJECT
public:
    explicit UISearchBar(const QRectF &frame = QRectF());
    ~UISearchBar() override;

    void setDelegate(UISearchBarDelegate *d) { delegate_.set(d); }
    UISearchBarDelegate *delegate() const { return delegate_.get(); }

    QString text() const;
    void setText(const QString &text);
    QString placeholder() const;
    void setPlaceholder(const QString &p);
    QString prompt() const { return prompt_; }
    void setPrompt(const QString &p) { prompt_ = p; }
    bool showsCancelButton() const { return showsCancel_; }
    void setShowsCancelButton(bool shows, bool animated = false);
    UIBarStyle barStyle() const { return barStyle_; }
    void setBarStyle(UIBarStyle s);
    UISearchBarStyle searchBarStyle() const { return searchBarStyle_; }
    void setSearchBarStyle(UISearchBarStyle s);
    QColor barTintColor() const { return barTint_; }
    void setBarTintColor(const QColor &c);
    void setBackgroundImage(const UIImage &image);
    UIKeyboardType keyboardType() const;
    void setKeyboardType(UIKeyboardType t);

    UITextField *searchField() const { return field_; }
    UIButton *cancelButton() const { return cancel_; }
    // What a tap on the cancel button does.
    void cancelButtonTapped();

    bool canBecomeFirstResponder() const override { return true; }
    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;
    bool isFirstResponder() const override;

    void layoutSubviews() override;

protected:
    void paintContent(QPainter *painter) override;

private:
    friend class UISearchBarFieldDelegate;
    UIDelegateRef<UISearchBarDelegate> delegate_;
    std::unique_ptr<UISearchBarFieldDelegate> fieldDelegate_;
    UITextField *field_ = nullptr;
    UIButton *cancel_ = nullptr;
    QString prompt_;
    bool showsCancel_ = false;
    UIBarStyle barStyle_ = UIBarStyle::Default;
    UISearchBarStyle searchBarStyle_ = UISearchBarStyle::Default;
    QColor barTint_;
    UIImage backgroundImage_;
};
