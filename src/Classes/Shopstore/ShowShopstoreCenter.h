#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class PXShopService;

// The shared centre that asks the server for a shop's show type and hands it to its block as
// decimal text (the empty text, after a toast with the error, when the request failed).
class ShowShopstoreCenter : public QObject
{
    Q_OBJECT
public:
    static ShowShopstoreCenter *shareShopstoreCenter();

    // Asks for the show type of the shop; `type` is not used. A new question replaces the one
    // in flight.
    void shoptype(const QString &type, const QString &shopId);
    void setShowblock(std::function<void(const QString &showType)> block) { showBlock_ = std::move(block); }

private:
    ShowShopstoreCenter() = default;
    ~ShowShopstoreCenter() override;
    std::shared_ptr<PXShopService> service_;
    std::function<void(const QString &)> showBlock_;
};
