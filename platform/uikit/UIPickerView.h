#pragma once

#include "platform/uikit/UIScrollView.h"

#include <QList>
#include <QPointer>
#include <QStringList>

class UIPickerView;
class UIPickerViewColumn;

class UIPickerViewDataSource
{
public:
    virtual ~UIPickerViewDataSource() = default;
    virtual int numberOfComponentsInPickerView(UIPickerView *pickerView) = 0;
    virtual int pickerViewNumberOfRowsInComponent(UIPickerView *pickerView, int component) = 0;
};

// Rows show the delegate's view when it gives one, else its title.
class UIPickerViewDelegate
{
public:
    virtual ~UIPickerViewDelegate() = default;
    virtual QString pickerViewTitleForRow(UIPickerView *, int row, int component)
    {
        Q_UNUSED(row);
        Q_UNUSED(component);
        return QString();
    }
    // The picker takes the returned view; `reusingView` is the view the row had before.
    virtual UIView *pickerViewViewForRow(UIPickerView *, int row, int component, UIView *reusingView)
    {
        Q_UNUSED(row);
        Q_UNUSED(component);
        Q_UNUSED(reusingView);
        return nullptr;
    }
    virtual void pickerViewDidSelectRow(UIPickerView *, int row, int component)
    {
        Q_UNUSED(row);
        Q_UNUSED(component);
    }
    // Negative: the picker decides (equal widths, 32-point rows).
    virtual double pickerViewWidthForComponent(UIPickerView *, int component) { Q_UNUSED(component); return -1; }
    virtual double pickerViewRowHeightForComponent(UIPickerView *, int component) { Q_UNUSED(component); return -1; }
};

// Columns of rows, each turning like a wheel: the row in the middle band is the selected
// one. Dragging a column settles on the nearest row and tells the delegate; tapping a row
// turns it into the middle.
class UIPickerView : public UIView
{
    Q_OBJECT
public:
    explicit UIPickerView(const QRectF &frame = QRectF());
    ~UIPickerView() override;

    void setDataSource(UIPickerViewDataSource *d);
    UIPickerViewDataSource *dataSource() const { return dataSource_.get(); }
    void setDelegate(UIPickerViewDelegate *d);
    UIPickerViewDelegate *delegate() const { return delegate_.get(); }

    int numberOfComponents() const { return int(columns_.size()); }
    int numberOfRowsInComponent(int component) const;
    QSizeF rowSizeForComponent(int component) const;
    void reloadAllComponents();
    void reloadComponent(int component);
    // Moves the row into the middle; the delegate is not told (only user choices are).
    void selectRow(int row, int component, bool animated);
    // -1 when the component has no rows.
    int selectedRowInComponent(int component) const;
    // The view shown for a row, when the delegate gives views.
    UIView *viewForRow(int row, int component) const;
    QString titleForRow(int row, int component) const;

    bool showsSelectionIndicator() const { return showsSelectionIndicator_; }
    void setShowsSelectionIndicator(bool s) { showsSelectionIndicator_ = s; update(); }

    // The scroll view of a column (tests drag it).
    UIScrollView *scrollViewForComponent(int component) const;

    void layoutSubviews() override;

protected:
    void paintContent(QPainter *painter) override;

private:
    friend class UIPickerViewColumn;
    void columnSettled(UIPickerViewColumn *column, int row);
    void rebuild();

    UIDelegateRef<UIPickerViewDataSource> dataSource_;
    UIDelegateRef<UIPickerViewDelegate> delegate_;
    QList<UIPickerViewColumn *> columns_;   // owned as subviews
    bool showsSelectionIndicator_ = true;
};
