#pragma once

#include "PXEngine/Model/PXModel.h"
#include "PXEngine/Utilities/Utilities.h"

#include <QList>

#include <memory>
#include <optional>
#include <string_view>

// A list property of an answer model. Parsers keep an absent list (the key was missing or held
// no array) apart from an empty one (the key held []), because screens read the two
// differently: absent means "the answer says nothing", empty means "nothing matched".
template <class T>
using PXModelList = std::optional<QList<std::shared_ptr<T>>>;

// A new model filled from one answer object by the JSON-to-model rule.
template <class T>
std::shared_ptr<T> pxFilledModel(const PXJson &dic)
{
    auto model = std::make_shared<T>();
    Utilities::setValueForModel(model.get(), dic);
    return model;
}

// The model of the object under `key`, by the JSON rule; nullptr when the value is no object.
template <class T>
std::shared_ptr<T> pxFilledObject(const PXJson &dic, std::string_view key)
{
    const PXJson value = dic[key];
    return value.isObject() ? pxFilledModel<T>(value) : nullptr;
}

// One model per element of the array under `key`, each made by `make`; absent when the value
// is no array.
template <class T, class Make>
PXModelList<T> pxModelListOf(const PXJson &dic, std::string_view key, Make make)
{
    const PXJson array = dic[key];
    if (!array.isArray())
        return std::nullopt;
    QList<std::shared_ptr<T>> list;
    list.reserve(array.count());
    for (const PXJson &element : array.elements())
        list.append(make(element));
    return list;
}

// One model per element of the array under `key`, each by the JSON rule.
template <class T>
PXModelList<T> pxFilledList(const PXJson &dic, std::string_view key)
{
    return pxModelListOf<T>(dic, key, [](const PXJson &element) { return pxFilledModel<T>(element); });
}

// The array under `key` as it stands (elements unchanged); absent when the value is no array.
inline PXJson pxArrayAsItComes(const PXJson &dic, std::string_view key)
{
    const PXJson value = dic[key];
    return value.isArray() ? value : PXJson();
}

// The value under `key` as it comes, when it is neither an array nor an object (nor absent):
// texts unchanged, numbers in decimal, null as "".
inline QString pxScalarAsItComes(const PXJson &dic, std::string_view key)
{
    const PXJson value = dic[key];
    if (value.isAbsent() || value.isArray() || value.isObject())
        return QString();
    return value.description();
}
