#pragma once

#include <QString>

// Receives the invoice chosen on the invoice screens of a placed order: the content first,
// then the title (two empty texts: no invoice; a null text: nothing chosen).
class PXInvoiceViewDelegate
{
public:
    virtual ~PXInvoiceViewDelegate() = default;
    virtual void updataInvoiceContent(const QString &content, const QString &title) = 0;
};

// Receives the consignee typed on the consignee form: the name first, then the phone.
class PXReceAddressViewDelegate
{
public:
    virtual ~PXReceAddressViewDelegate() = default;
    virtual void updataAddressContent(const QString &name, const QString &phone) = 0;
};
