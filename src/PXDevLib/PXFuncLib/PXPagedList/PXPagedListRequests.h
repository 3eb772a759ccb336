#pragma once

#include <optional>
#include <utility>

// The requests of a paged product list whose rows answer one query (its sort, filter, keyword,
// category): which request is out, and the query the rows on screen answer.
//
// A list has one request out at a time; each new one cancels the one before. Two kinds:
// - a replacing request (the first page, a sort, a filter, a keyword, a retry) whose answer
//   replaces the rows; while it is out no next page is asked (such a page would cancel it and
//   land on the rows of the query it replaces);
// - the next page of the query the rows answer, one at a time.
// A replacing request that fails leaves the list as it was: the list takes back the query its
// rows answer (`shown`), so its next page asks that query and not the one that failed.
//
// `Query` is what the list asks with and shows (its parameters, sort, page, and what its bars
// show of them). The owning list screen records it after each good answer. Main thread only,
// like the screen.
template <class Query>
class PXPagedListRequests
{
public:
    void replacingSent() { out_ = Out::Replacing; }
    void nextPageSent() { out_ = Out::NextPage; }
    // Whether the list may ask its next page now: nothing is out.
    bool mayAskNextPage() const { return out_ == Out::Nothing; }
    bool nextPageOut() const { return out_ == Out::NextPage; }
    // An answer arrived, good or not. True when it answered a replacing request.
    bool answeredReplacing() { return std::exchange(out_, Out::Nothing) == Out::Replacing; }

    // After a good answer: the query the rows on screen now answer.
    void shows(Query query) { shown_ = std::move(query); }
    // The query the rows answer; none before the first good answer.
    const std::optional<Query> &shown() const { return shown_; }

private:
    enum class Out { Nothing, Replacing, NextPage };
    Out out_ = Out::Nothing;
    std::optional<Query> shown_;
};
