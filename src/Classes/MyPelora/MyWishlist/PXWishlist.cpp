#include "Classes/MyPelora/MyWishlist/PXWishlist.h"
