#pragma once

// The activation panel's call back to the screen that opened it (the coupon and gift-card
// screens): an activation succeeded, so the opener loads its list again. The panel holds its
// opener weakly and checks it still lives before calling.
class PXGiftCardDelegate
{
public:
    virtual ~PXGiftCardDelegate() = default;
    virtual void loadGiftcateInfo() = 0;
};
