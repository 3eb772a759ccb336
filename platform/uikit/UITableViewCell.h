#pragma once

#include "platform/uikit/UIView.h"

#include <QPointer>
#include <QString>

class UILabel;
class UIImageView;
class UITableView;

enum class UITableViewCellStyle { Default, Value1, Value2, Subtitle };
enum class UITableViewCellAccessoryType { None, DisclosureIndicator, DetailDisclosureButton, Checkmark, DetailButton };
enum class UITableViewCellSelectionStyle { None, Blue, Gray, Default };
enum class UITableViewCellSeparatorStyle { None, SingleLine, SingleLineEtched };
enum class UITableViewCellEditingStyle { None, Delete, Insert };

// One row of a table. Content goes into contentView (or the built-in labels and image view,
// made on first use); the accessory sits at the right edge. A table reuses cells of the same
// reuse identifier: prepareForReuse runs before a queued cell is handed out again.
class UITableViewCell : public UIView
{
    Q_OBJECT
public:
    explicit UITableViewCell(UITableViewCellStyle style = UITableViewCellStyle::Default,
                             const QString &reuseIdentifier = QString());
    ~UITableViewCell() override;

    UITableViewCellStyle style() const { return style_; }
    QString reuseIdentifier() const { return reuseIdentifier_; }

    UIView *contentView() const { return contentView_; }
    UILabel *textLabel();
    // Nullptr for the default style, which has no detail text.
    UILabel *detailTextLabel();
    UIImageView *imageView();

    UITableViewCellAccessoryType accessoryType() const { return accessoryType_; }
    void setAccessoryType(UITableViewCellAccessoryType type);
    UIView *accessoryView() const { return accessoryView_; }
    // The cell takes the view (replacing the built-in accessory).
    void setAccessoryView(UIView *view);

    UITableViewCellSelectionStyle selectionStyle() const { return selectionStyle_; }
    void setSelectionStyle(UITableViewCellSelectionStyle s) { selectionStyle_ = s; }
    UIView *backgroundView() const { return backgroundView_; }
    void setBackgroundView(UIView *view);
    // Made on first use (a blue or grey fill by selection style) unless one is set.
    UIView *selectedBackgroundView();
    void setSelectedBackgroundView(UIView *view);

    bool isSelected() const { return selected_; }
    void setSelected(bool selected) { setSelected(selected, false); }
    virtual void setSelected(bool selected, bool animated);
    bool isHighlighted() const { return highlighted_; }
    void setHighlighted(bool highlighted) { setHighlighted(highlighted, false); }
    virtual void setHighlighted(bool highlighted, bool animated);

    bool isEditing() const { return editing_; }
    virtual void setEditing(bool editing, bool animated);
    double indentationLevel() const { return indentationLevel_; }
    void setIndentationLevel(double l) { indentationLevel_ = l; setNeedsLayout(); }
    double indentationWidth() const { return indentationWidth_; }
    void setIndentationWidth(double w) { indentationWidth_ = w; setNeedsLayout(); }

    // Called before the table hands a queued cell out again: clears the selection state.
    virtual void prepareForReuse();

    // The table this cell is shown in (null while queued or outside a table).
    UITableView *tableView() const;

    void layoutSubviews() override;
    void touchesBegan(const UITouchSet &touches, UIEvent *event) override;
    void touchesMoved(const UITouchSet &touches, UIEvent *event) override;
    void touchesEnded(const UITouchSet &touches, UIEvent *event) override;
    void touchesCancelled(const UITouchSet &touches, UIEvent *event) override;

    // Used by the table.
    void setTableView(UITableView *table);
    void setSeparator(UITableViewCellSeparatorStyle style, const QColor &color, const UIEdgeInsets &inset);

private:
    void updateSelectionAppearance(bool animated);
    void updateAccessory();

    UITableViewCellStyle style_;
    QString reuseIdentifier_;
    UIView *contentView_ = nullptr;
    QPointer<UILabel> textLabel_;
    QPointer<UILabel> detailTextLabel_;
    QPointer<UIImageView> imageView_;
    UITableViewCellAccessoryType accessoryType_ = UITableViewCellAccessoryType::None;
    QPointer<UIView> accessoryView_;     // set by the caller
    QPointer<UIView> builtInAccessory_;  // drawn for the accessory type
    UITableViewCellSelectionStyle selectionStyle_ = UITableViewCellSelectionStyle::Blue;
    QPointer<UIView> backgroundView_;
    QPointer<UIView> selectedBackgroundView_;
    QPointer<UIView> separator_;
    UITableViewCellSeparatorStyle separatorStyle_ = UITableViewCellSeparatorStyle::None;
    UIEdgeInsets separatorInset_;
    bool selected_ = false;
    bool highlighted_ = false;
    bool editing_ = false;
    double indentationLevel_ = 0;
    double indentationWidth_ = 10;
    QPointer<UITableView> table_;
};
