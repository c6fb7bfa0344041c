#include "engine/SweepCursor.h"

#include <utility>

namespace polvane {

SweepCursor::SweepCursor(int subsetSize, std::vector<int> choices, std::vector<int> initial,
                         bool afterSmallerSweep)
    : choices_(std::move(choices)), initial_(std::move(initial)),
      cells_(static_cast<int>(choices_.size()) - 1), afterSmallerSweep_(afterSmallerSweep)
{
    current_ = initial_;
    if (subsetSize < 1 || subsetSize > cells_ || initial_.size() != choices_.size())
        return;
    repeatsKnown_ = true;
    for (int i = 1; i <= cells_; ++i) {
        const int c = choices_[static_cast<std::size_t>(i)];
        const int at = initial_[static_cast<std::size_t>(i)];
        if (c > 0 && (at < 1 || at > c))
            repeatsKnown_ = false;
    }
    subset_.resize(static_cast<std::size_t>(subsetSize));
    for (int m = 0; m < subsetSize; ++m)
        subset_[static_cast<std::size_t>(m)] = m + 1;
    valid_ = true;
    FindSearchableSubset();
}

bool SweepCursor::Searchable() const
{
    for (int member : subset_)
        if (choices_[static_cast<std::size_t>(member)] <= 0)
            return false;
    return true;
}

void SweepCursor::StartSubset()
{
    current_ = initial_;
    for (std::size_t m = 1; m < subset_.size(); ++m)
        current_[static_cast<std::size_t>(subset_[m])] = 1;
}

bool SweepCursor::NextSubset()
{
    const int k = static_cast<int>(subset_.size());
    int m = k - 1;
    while (m >= 0 && subset_[static_cast<std::size_t>(m)] == cells_ - (k - 1 - m))
        --m;
    if (m < 0)
        return false;
    ++subset_[static_cast<std::size_t>(m)];
    for (int after = m + 1; after < k; ++after)
        subset_[static_cast<std::size_t>(after)] = subset_[static_cast<std::size_t>(after - 1)] + 1;
    return true;
}

void SweepCursor::FindSearchableSubset()
{
    while (!Searchable()) {
        if (!NextSubset()) {
            valid_ = false;
            return;
        }
    }
    StartSubset();
}

void SweepCursor::Next()
{
    if (!valid_)
        return;
    for (int member : subset_) {
        int& count = current_[static_cast<std::size_t>(member)];
        if (++count <= choices_[static_cast<std::size_t>(member)])
            return;
        count = 1;
    }
    if (!NextSubset()) {
        valid_ = false;
        return;
    }
    FindSearchableSubset();
}

bool SweepCursor::Repeat() const
{
    if (!valid_ || !repeatsKnown_)
        return false;
    // The cells off their initial index; only members of the subset can be.
    int offInitial = 0;
    for (const int member : subset_)
        if (current_[static_cast<std::size_t>(member)] != initial_[static_cast<std::size_t>(member)])
            ++offInitial;
    const int k = static_cast<int>(subset_.size());
    // Every member off its initial index: no other subset holds them all.
    if (offInitial == k)
        return false;
    if (afterSmallerSweep_ && k > 1 && ReachedBy(k - 1, offInitial, false))
        return true;
    return ReachedBy(k, offInitial, true);
}

// Whether the first subset of `size` cells in the order that holds every cell off its
// initial index reaches the current combination: that subset is those cells and, after
// them, the lowest-numbered cells with allowed splays. With `earlierOnly` it must also come
// before this subset. When that subset cannot reach the combination another one might;
// the answer is then false, which only costs a prediction.
bool SweepCursor::ReachedBy(int size, int offInitial, bool earlierOnly) const
{
    int fill = size - offInitial;
    if (fill < 0)
        return false;
    int position = 0;
    int order = 0; // -1 once that subset is known to come first, +1 once it comes after
    int first = 0;
    bool othersAtOne = true;
    for (int i = 1; i <= cells_ && position < size; ++i) {
        const auto ui = static_cast<std::size_t>(i);
        const bool off = current_[ui] != initial_[ui];
        if (!off) {
            if (fill == 0 || choices_[ui] <= 0)
                continue;
            --fill;
        }
        if (order == 0 && position < static_cast<int>(subset_.size())) {
            const int mine = subset_[static_cast<std::size_t>(position)];
            order = i < mine ? -1 : (i > mine ? 1 : 0);
        }
        if (position == 0)
            first = i;
        else if (current_[ui] != 1)
            othersAtOne = false;
        ++position;
    }
    if (position < size)
        return false;
    if (earlierOnly && order >= 0)
        return false;
    // The odometer starts the first member at its initial index with every other member
    // at 1, so it never reaches a first member below its initial index with the others
    // all at 1.
    const auto uf = static_cast<std::size_t>(first);
    return !(current_[uf] < initial_[uf] && othersAtOne);
}

} // namespace polvane
