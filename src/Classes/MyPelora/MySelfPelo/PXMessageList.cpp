#include "Classes/MyPelora/MySelfPelo/PXMessageList.h"
