// The web view's default page engine: the HTML subset of QTextDocument, pictures loaded
// asynchronously through the web view's loader, links, and simple GET forms.
#include "platform/uikit/UIWebView.h"

#include <QAbstractTextDocumentLayout>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QRegularExpression>
#include <QSet>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QUrlQuery>

namespace {

const QString kFormScheme = QStringLiteral("x-px-form");

struct Form
{
    QUrl action;
    QList<QPair<QString, QString>> fields;                 // hidden inputs
    QList<QPair<QString, QString>> submits;                // name, value of each submit control
};

QString attribute(const QString &attrs, const QString &name)
{
    const QRegularExpression rx(QStringLiteral("\\b%1\\s*=\\s*(?:\"([^\"]*)\"|'([^']*)'|([^\\s>]+))").arg(name),
                                QRegularExpression::CaseInsensitiveOption);
    const auto m = rx.match(attrs);
    if (!m.hasMatch())
        return QString();
    for (int i = 1; i <= 3; ++i)
        if (m.capturedStart(i) >= 0)
            return m.captured(i);
    return QString();
}

QString unescapeEntities(const QString &s)
{
    QString r = s;
    r.replace(QLatin1String("&quot;"), QLatin1String("\""));
    r.replace(QLatin1String("&#39;"), QLatin1String("'"));
    r.replace(QLatin1String("&lt;"), QLatin1String("<"));
    r.replace(QLatin1String("&gt;"), QLatin1String(">"));
    r.replace(QLatin1String("&amp;"), QLatin1String("&"));
    return r;
}

class UIWebViewTextDocument : public QTextDocument
{
public:
    std::function<void(const QUrl &)> requestImage;
    QHash<QUrl, QImage> images;

protected:
    QVariant loadResource(int type, const QUrl &name) override
    {
        if (type != QTextDocument::ImageResource)
            return QVariant();
        auto it = images.constFind(name);
        if (it != images.constEnd())
            return *it;
        if (requestImage)
            requestImage(name);
        // Nothing to show until the picture arrives.
        QImage empty(1, 1, QImage::Format_ARGB32_Premultiplied);
        empty.fill(Qt::transparent);
        return empty;
    }
};

class UIWebViewTextEngine : public UIWebViewEngine
{
public:
    UIWebViewTextEngine()
    {
        doc_.setDocumentMargin(8);
        doc_.requestImage = [this](const QUrl &name) { fetchImage(name); };
    }
    ~UIWebViewTextEngine() override
    {
        if (loader)
            for (quint64 id : pendingIds_)
                loader->cancel(id);
        *alive_ = false;
    }

    void setHtml(const QString &html, const QUrl &baseURL) override
    {
        if (loader)
            for (quint64 id : pendingIds_)
                loader->cancel(id);
        pendingIds_.clear();
        pendingImages_.clear();
        doc_.images.clear();
        base_ = baseURL;
        forms_.clear();
        doc_.clear();
        doc_.setBaseUrl(baseURL);
        doc_.setHtml(prepareForms(html));
        collectLinks();
    }

    void setTextWidth(double width) override
    {
        if (doc_.textWidth() == width)
            return;
        doc_.setTextWidth(width);
        collectLinks();
    }

    QSizeF contentSize() const override { return doc_.size(); }

    void paint(QPainter *painter, const QRectF &clip) override
    {
        painter->save();
        doc_.drawContents(painter, clip);
        painter->restore();
    }

    QString title() const override { return doc_.metaInformation(QTextDocument::DocumentTitle); }

    std::optional<Link> linkAt(const QPointF &point) const override
    {
        for (const Link &l : links_)
            if (l.rect.contains(point))
                return l;
        const QString href = doc_.documentLayout()->anchorAt(point);
        if (href.isEmpty())
            return std::nullopt;
        return makeLink(href, QRectF(point, QSizeF(1, 1)));
    }

    QList<Link> links() const override { return links_; }

    std::optional<FormSubmission> submission(const Link &link) const override
    {
        if (link.form < 0 || link.form >= forms_.size())
            return std::nullopt;
        const Form &form = forms_[link.form];
        const QUrl href(link.href);
        const int submit = href.path().section(QLatin1Char(':'), 1, 1).toInt();
        QUrlQuery query;
        for (const auto &f : form.fields)
            query.addQueryItem(f.first, f.second);
        if (submit >= 0 && submit < form.submits.size() && !form.submits[submit].first.isEmpty())
            query.addQueryItem(form.submits[submit].first, form.submits[submit].second);
        QUrl action = form.action;
        action.setQuery(query.query(QUrl::FullyEncoded), QUrl::StrictMode);
        return FormSubmission{QStringLiteral("GET"), action};
    }

private:
    Link makeLink(const QString &href, const QRectF &rect) const
    {
        Link l;
        l.href = href;
        l.rect = rect;
        const QUrl u(href);
        if (u.scheme() == kFormScheme)
            l.form = u.path().section(QLatin1Char(':'), 0, 0).toInt();
        return l;
    }

    // GET forms: each submit control becomes a link naming its form; text inputs show their
    // value. Forms of other methods keep their controls as plain text.
    QString prepareForms(const QString &html)
    {
        static const QRegularExpression formRx(QStringLiteral("<form\\b([^>]*)>(.*?)</form\\s*>"),
                                               QRegularExpression::CaseInsensitiveOption |
                                                   QRegularExpression::DotMatchesEverythingOption);
        static const QRegularExpression inputRx(QStringLiteral("<input\\b([^>]*?)/?>"),
                                                QRegularExpression::CaseInsensitiveOption);
        QString out;
        qsizetype last = 0;
        auto it = formRx.globalMatch(html);
        while (it.hasNext()) {
            const auto m = it.next();
            out += html.mid(last, m.capturedStart() - last);
            last = m.capturedEnd();
            const QString attrs = m.captured(1);
            const QString method = attribute(attrs, QStringLiteral("method")).toLower();
            const bool get = method.isEmpty() || method == QLatin1String("get");
            Form form;
            form.action = base_.resolved(QUrl(unescapeEntities(attribute(attrs, QStringLiteral("action")))));
            const int formIndex = int(forms_.size());
            QString body = m.captured(2);
            QString rewritten;
            qsizetype pos = 0;
            auto inputs = inputRx.globalMatch(body);
            while (inputs.hasNext()) {
                const auto im = inputs.next();
                rewritten += body.mid(pos, im.capturedStart() - pos);
                pos = im.capturedEnd();
                const QString a = im.captured(1);
                const QString type = attribute(a, QStringLiteral("type")).toLower();
                const QString name = unescapeEntities(attribute(a, QStringLiteral("name")));
                const QString value = unescapeEntities(attribute(a, QStringLiteral("value")));
                if (type == QLatin1String("hidden")) {
                    if (!name.isEmpty())
                        form.fields.append({name, value});
                } else if (type == QLatin1String("submit") || type == QLatin1String("image")) {
                    const QString label = value.isEmpty() ? QStringLiteral("Submit") : value;
                    if (get) {
                        const int submitIndex = int(form.submits.size());
                        form.submits.append({name, value});
                        rewritten += QStringLiteral("<a href=\"%1:%2:%3\">[%4]</a>")
                                         .arg(kFormScheme)
                                         .arg(formIndex)
                                         .arg(submitIndex)
                                         .arg(label.toHtmlEscaped());
                    } else {
                        rewritten += QStringLiteral("[%1]").arg(label.toHtmlEscaped());
                    }
                } else if (type != QLatin1String("checkbox") && type != QLatin1String("radio")) {
                    if (!name.isEmpty() && get)
                        form.fields.append({name, value});
                    rewritten += QStringLiteral("<u>%1</u>").arg(value.toHtmlEscaped());
                }
            }
            rewritten += body.mid(pos);
            forms_.append(form);
            out += rewritten;
        }
        out += html.mid(last);
        return out;
    }

    // The rectangles of the page's links (first line of each), for hit testing and tests.
    void collectLinks()
    {
        links_.clear();
        QAbstractTextDocumentLayout *layout = doc_.documentLayout();
        for (QTextBlock block = doc_.begin(); block.isValid(); block = block.next()) {
            const QRectF blockRect = layout->blockBoundingRect(block);
            QTextLayout *tl = block.layout();
            if (!tl)
                continue;
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextFragment frag = it.fragment();
                if (!frag.isValid() || !frag.charFormat().isAnchor())
                    continue;
                const QString href = frag.charFormat().anchorHref();
                if (href.isEmpty())
                    continue;
                const int start = frag.position() - block.position();
                const int end = start + frag.length();
                const QTextLine line = tl->lineForTextPosition(start);
                if (!line.isValid())
                    continue;
                const double x1 = line.cursorToX(start);
                const double x2 = line.lineNumber() == tl->lineForTextPosition(end).lineNumber() ? line.cursorToX(end)
                                                                                                 : line.naturalTextRect().right();
                const QRectF r(blockRect.left() + std::min(x1, x2), blockRect.top() + line.y(), std::abs(x2 - x1),
                               line.height());
                // Fragments of one link next to each other join up.
                if (!links_.isEmpty() && links_.last().href == href &&
                    std::abs(links_.last().rect.top() - r.top()) < 0.5) {
                    links_.last().rect = links_.last().rect.united(r);
                    continue;
                }
                links_.append(makeLink(href, r));
            }
        }
    }

    void fetchImage(const QUrl &name)
    {
        if (!loader || pendingImages_.contains(name))
            return;
        const QUrl url = base_.resolved(name);
        if (!UIWebView::isLoadableScheme(url.scheme()) || url.scheme() == QLatin1String("about"))
            return;
        pendingImages_.insert(name);
        auto alive = alive_;
        const quint64 id = loader->load(NSURLRequest(url), [this, alive, name](const UIWebViewResponse &r) {
            if (!*alive)
                return;
            QImage image;
            if (!r.failed && image.loadFromData(r.data)) {
                doc_.images.insert(name, image);
                doc_.addResource(QTextDocument::ImageResource, name, image);
                doc_.markContentsDirty(0, doc_.characterCount());
                collectLinks();
                if (contentChanged)
                    contentChanged();
            }
        });
        pendingIds_.append(id);
    }

    UIWebViewTextDocument doc_;
    QUrl base_;
    QList<Form> forms_;
    QList<Link> links_;
    QSet<QUrl> pendingImages_;
    QList<quint64> pendingIds_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace

std::unique_ptr<UIWebViewEngine> UIWebViewMakeTextEngine()
{
    return std::make_unique<UIWebViewTextEngine>();
}
