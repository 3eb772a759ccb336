#pragma once

#include <QString>

// Helpers for callers of the newer service layer that talk to the mall's API.
class PXServiceUtils
{
public:
    // The signed common part of an API URL for the action, in this layer's own parameter
    // order: "<API_PREFIX>?user_client=&client_version=&action=&udid=&time_code=&timestamp=
    // &union_id=" and "&permanent_id=" when a stored permanent id has two or more characters;
    // escaped for a URL as the request envelope is. It never carries token_id; callers append
    // their own parameters as "&key=value" (PXOldService::param). "" for a null action.
    static QString assembleUrlCommonPartWithActionName(const QString &action);
};
