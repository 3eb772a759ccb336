#pragma once

#include <QString>

// A diagnostics text: the app's build version and, when the front screen sits in a tab of a
// navigation stack, the class of its top controller.
class FunctionStack
{
public:
    static QString getContentInfo();
};
