#pragma once

#include <QString>

#include <memory>

// Base of the typed CMS component models: the fields every component carries.
class Compo
{
public:
    Compo() = default;
    virtual ~Compo() = default;

    const QString &component_id() const { return m_component_id; }
    void setComponent_id(const QString &v) { m_component_id = v; }
    const QString &page_id() const { return m_page_id; }
    void setPage_id(const QString &v) { m_page_id = v; }
    const QString &sort() const { return m_sort; }
    void setSort(const QString &v) { m_sort = v; }
    const QString &status() const { return m_status; }
    void setStatus(const QString &v) { m_status = v; }
    const QString &page_name() const { return m_page_name; }
    void setPage_name(const QString &v) { m_page_name = v; }

private:
    QString m_component_id;
    QString m_page_id;
    QString m_sort;
    QString m_status;
    QString m_page_name;
};

using CompoPtr = std::shared_ptr<Compo>;
