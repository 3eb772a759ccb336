#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class PXShopService;
class PXModel;

// The process-wide centre that asks the server how a shop is to be shown
// ("get_mixshop_show_type") and hands the answer to its block as "%ld" text ("0" when the
// answer has no show type; "" after a 2-second warning toast with the error when the request
// failed). Lives on the main thread for the whole process.
class ShowShopstoreCenter : public QObject
{
    Q_OBJECT
public:
    static ShowShopstoreCenter *shareShopstoreCenter();

    // Asks for the show type of the shop with the given show-type kind. Nothing is sent for an
    // empty shop id. A new question drops the answer of the one still in flight, so a slow
    // answer about another shop never reaches the block.
    void shoptype(const QString &type, const QString &shopId);
    // Replaces the block that receives the next answers.
    void setShowblock(std::function<void(const QString &showType)> block) { showBlock_ = std::move(block); }

    // The callback of the show-type request.
    void LoadDatetype(const std::shared_ptr<PXModel> &model);

    // How long the error toast stays.
    static constexpr double kShowTypeToastSeconds = 2.0;

private:
    ShowShopstoreCenter() = default;
    ~ShowShopstoreCenter() override;
    std::shared_ptr<PXShopService> service_;
    std::function<void(const QString &)> showBlock_;
};
