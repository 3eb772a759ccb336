#pragma once

#include <QString>

// One colour/size variant as the older native cart described it: ids, the chosen colour and
// size with their indexes, pictures and the prices the variant shows. Plain values.
class PXCartColorProduct
{
public:
    QString prdid;
    QString itemid;
    QString color;
    QString size;
    QString num_image;
    QString image;
    QString salePrice;
    QString OriginalPrice;
    QString discount;
    QString economy;
    QString vipPrice;
    QString points;
    QString color_index;
    QString size_index;
    QString show_price_name;
    QString promoPrice;
};
