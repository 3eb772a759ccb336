#pragma once

#include <QString>
#include "platform/foundation/PXJson.h"

#include <boost/json.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class PXModel;
using PXModelPtr = std::shared_ptr<PXModel>;

// The class a service names for its answers (getModelType): a factory of empty models.
using PXModelClass = PXModelPtr (*)();
template <class T>
PXModelPtr pxModelClass()
{
    return std::make_shared<T>();
}

// One wire field of a model: how the JSON-to-model filler writes it and reads it back.
// Synonyms are entries whose setter writes the canonical field.
struct PXModelField {
    void (*setText)(PXModel &, const QString &) = nullptr;   // text-valued (and scalar) fields
    QString (*getText)(const PXModel &) = nullptr;           // null QString for non-text fields
    void (*setArray)(PXModel &, const PXJson &) = nullptr;  // array fields only
};

// The table of a model class's fields, keyed by their wire names. Each class builds one
// once (a function-local static), starting from a copy of its base class's table. The filler
// asks it for every member of every answer object, so it is a flat open-addressing table
// (power-of-two size, at most half full, each slot keeps its key's hash): a lookup is one
// hash and, mostly, one slot, with no node to follow and no division.
class PXModelFieldRegistry
{
public:
    PXModelFieldRegistry() = default;
    PXModelFieldRegistry(const PXModelFieldRegistry &) = default;
    PXModelFieldRegistry &operator=(const PXModelFieldRegistry &) = default;

    const PXModelField *find(std::string_view name) const
    {
        const Slot *slot = slotOf(name, hashOf(name));
        return slot && slot->used ? &slot->field : nullptr;
    }
    bool has(std::string_view name) const { return find(name) != nullptr; }
    std::size_t size() const { return m_count; }

    void add(std::string_view name, PXModelField field)
    {
        if ((m_count + 1) * 2 > m_slots.size())
            grow();
        const std::size_t hash = hashOf(name);
        Slot *slot = const_cast<Slot *>(slotOf(name, hash));
        if (!slot->used) {
            *slot = Slot{std::string(name), hash, field, true};
            ++m_count;
        } else {
            slot->field = field;
        }
    }

    // A text field stored in the member M of T.
    template <class T, QString T::*M>
    void text(std::string_view name)
    {
        add(name, PXModelField{[](PXModel &m, const QString &v) { static_cast<T &>(m).*M = v; },
                               [](const PXModel &m) { return static_cast<const T &>(m).*M; },
                               nullptr});
    }
    // An array field stored in the member M of T (filled only by the array variant).
    template <class T, PXJson T::*M>
    void array(std::string_view name)
    {
        add(name, PXModelField{nullptr, nullptr,
                               [](PXModel &m, const PXJson &a) { static_cast<T &>(m).*M = a; }});
    }

private:
    struct Slot {
        std::string key;
        std::size_t hash = 0;
        PXModelField field;
        bool used = false;
    };
    static constexpr std::size_t kFirstSlots = 16;

    static std::size_t hashOf(std::string_view name) noexcept { return std::hash<std::string_view>{}(name); }

    // The slot holding `name`, or the free slot where it would go; null while the table is empty.
    const Slot *slotOf(std::string_view name, std::size_t hash) const
    {
        if (m_slots.empty())
            return nullptr;
        const std::size_t mask = m_slots.size() - 1;
        for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
            const Slot &slot = m_slots[i];
            if (!slot.used || (slot.hash == hash && slot.key == name))
                return &slot;
        }
    }

    void grow()
    {
        std::vector<Slot> old(m_slots.empty() ? kFirstSlots : m_slots.size() * 2);
        old.swap(m_slots);
        m_count = 0;
        for (Slot &slot : old) {
            if (slot.used)
                add(slot.key, slot.field);
        }
    }

    std::vector<Slot> m_slots;
    std::size_t m_count = 0;
};

// Declares a text field: the member m_<name>, the getter <name>() and the given setter.
#define PX_TEXT_FIELD(name, setter)                                        \
public:                                                                    \
    const QString &name() const { return m_##name; }                       \
    void setter(const QString &value) { m_##name = value; }                \
                                                                           \
private:                                                                   \
    QString m_##name;                                                      \
                                                                           \
public:

// Base of every answer model. Models are built on the parsing pool and handed to the main
// thread once; afterwards they are only read.
class PXModel
{
public:
    PXModel() = default;
    virtual ~PXModel() = default;
    PXModel(const PXModel &) = default;
    PXModel &operator=(const PXModel &) = default;

    // The wire fields of this model's class (design: the filler asks this table only).
    virtual const PXModelFieldRegistry &fieldRegistry() const;
    static const PXModelFieldRegistry &staticRegistry();
    virtual QString className() const { return QStringLiteral("PXModel"); }

    bool hasError() const { return m_hasError; }
    void setHasError(bool v) { m_hasError = v; }
    qint64 errorCode() const { return m_errorCode; }
    void setErrorCode(qint64 v) { m_errorCode = v; }
    qint64 responseStatusCode() const { return m_responseStatusCode; }
    void setResponseStatusCode(qint64 v) { m_responseStatusCode = v; }

    // The message to show: fixed fallback texts for transport failures, empty messages and 95.
    // Trims the stored message (and keeps the trimmed text), as the getter always did.
    QString errorMsg();
    QString getErrorMsg() { return errorMsg(); }
    const QString &storedErrorMsg() const { return m_errorMsg; }
    void setErrorMsg(const QString &v) { m_errorMsg = v; }

    // The transport error of a failed request (empty when none).
    const QString &error() const { return m_error; }
    bool hasTransportError() const { return m_hasTransportError; }
    void setError(const QString &description)
    {
        m_error = description;
        m_hasTransportError = true;
    }

    // The parsed answer object (absent when none); also for server errors and cached answers.
    const PXJson &dictOriginalData() const { return m_dict; }
    void setDictOriginalData(const PXJson &d) { m_dict = d; }
    // The parsed answer when its root is an array.
    const PXJson &arrayOriginalData() const { return m_array; }
    void setArrayOriginalData(const PXJson &a) { m_array = a; }
    // The body as UTF-8 text when it was not readable JSON.
    const QString &rawDataString() const { return m_rawDataString; }
    void setRawDataString(const QString &v) { m_rawDataString = v; }
    const PXJson &task_result() const { return m_taskResult; }
    void setTask_result(const PXJson &v) { m_taskResult = v; }
    const QString &originalURL() const { return m_originalURL; }
    void setOriginalURL(const QString &v) { m_originalURL = v; }

    // Error models: "<<PXModel:%@, errorCode:%ld, errorMsg:%@>>"; otherwise the answer dictionary.
    virtual QString description();

private:
    bool m_hasError = false;
    qint64 m_errorCode = 0;
    qint64 m_responseStatusCode = 0;
    QString m_errorMsg;
    QString m_error;
    bool m_hasTransportError = false;
    PXJson m_dict;
    PXJson m_array;
    QString m_rawDataString;
    PXJson m_taskResult;
    QString m_originalURL;
};

// Registers the text field declared with PX_TEXT_FIELD(name, ...) of Class in registry r.
#define PX_REG_TEXT(r, Class, name) (r).text<Class, &Class::m_##name>(#name)
