#include "shell/places/PresetLayout.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace polvane {

namespace {

using Node = PresetLayout::Node;
using Rect = PresetLayout::Rect;

struct Need {
    int width = 0;
    int height = 0;
    // How strongly the piece takes room to spare, across and down.
    int growAcross = 0;
    int growDown = 0;
};

// How strongly a sizable window takes room to spare: the drawings before the others, the
// venue, the main drawing, most.
int Growth(ToolWindowId id)
{
    switch (id) {
    case ToolWindowId::Venue:
        return 6;
    case ToolWindowId::ArrayPicture:
    case ToolWindowId::RiggingDetails:
    case ToolWindowId::IFEGraph:
    case ToolWindowId::ListeningPoints:
        return 3;
    default:
        return 1;
    }
}

// The size below which a drawing is hard to read, in pixels; where the area allows, an
// arrangement gives each drawing at least this much.
PresetLayout::Size Readable(ToolWindowId id)
{
    switch (id) {
    case ToolWindowId::Venue:
        return {480, 240, true};
    case ToolWindowId::ArrayPicture:
        return {240, 160, true};
    case ToolWindowId::RiggingDetails:
    case ToolWindowId::IFEGraph:
        return {240, 180, true};
    default:
        return {0, 0, true};
    }
}

// Which drawings an arrangement sizes readable: none, the venue alone (the main drawing,
// which needs room most), or every drawing.
enum class Readability { None, Venue, Every };

class Placer {
public:
    // `squeeze`: how much lower than its height a window that scrolls its content is given.
    Placer(const std::function<PresetLayout::Size(ToolWindowId)>& sizeOf, Readability readable, int areaWidth,
           int areaHeight, int squeeze = 0)
        : sizeOf_(sizeOf), readable_(readable), areaWidth_(areaWidth), areaHeight_(areaHeight), squeeze_(squeeze)
    {
    }

    PresetLayout::Size SizeOf(ToolWindowId id) const
    {
        PresetLayout::Size size = sizeOf_(id);
        size.width = std::max(0, size.width);
        size.height = std::max(0, size.height);
        if (!size.sizable && size.leastHeight > 0 && squeeze_ > 0) {
            const int lower = std::max(size.leastHeight, size.height - squeeze_);
            if (lower < size.height) {
                size.height = lower;
                size.width = std::max(size.width, size.scrolledWidth);
            }
        }
        if (size.sizable && (readable_ == Readability::Every ||
                              (readable_ == Readability::Venue && id == ToolWindowId::Venue))) {
            size.width = std::max(size.width, Readable(id).width);
            size.height = std::max(size.height, Readable(id).height);
        }
        return size;
    }

    Need NeedOf(const Node& node) const
    {
        if (node.kind == Node::Kind::Window) {
            const PresetLayout::Size size = SizeOf(node.id);
            const int grow = size.sizable ? Growth(node.id) : 0;
            return {size.width, size.height, grow, grow};
        }
        if (node.kind == Node::Kind::Either)
            throw std::logic_error("Alternatives only at the top of an arrangement");
        Need need;
        const bool across = node.kind == Node::Kind::Across;
        for (const Node& part : node.parts) {
            const Need inner = NeedOf(part);
            // Along its direction a piece adds up its parts; across it, the largest counts.
            if (across) {
                need.width += inner.width, need.growAcross += inner.growAcross;
                need.height = std::max(need.height, inner.height);
                need.growDown = std::max(need.growDown, inner.growDown);
            } else {
                need.height += inner.height, need.growDown += inner.growDown;
                need.width = std::max(need.width, inner.width);
                need.growAcross = std::max(need.growAcross, inner.growAcross);
            }
        }
        return need;
    }

    void Place(const Node& node, Rect rect)
    {
        if (node.kind == Node::Kind::Window) {
            const PresetLayout::Size size = SizeOf(node.id);
            if (!size.sizable)
                rect.width = size.width, rect.height = size.height;
            places_[node.id] = rect;
            return;
        }
        const bool across = node.kind == Node::Kind::Across;
        std::vector<Need> needs;
        long long growTotal = 0;
        int needTotal = 0;
        for (const Node& part : node.parts) {
            needs.push_back(NeedOf(part));
            needTotal += across ? needs.back().width : needs.back().height;
            growTotal += across ? needs.back().growAcross : needs.back().growDown;
        }
        const int spare = std::max(0, (across ? rect.width : rect.height) - needTotal);
        int given = 0;
        long long grownSoFar = 0;
        int at = across ? rect.left : rect.top;
        for (std::size_t index = 0; index < node.parts.size(); ++index) {
            const Need& need = needs[index];
            int length = across ? need.width : need.height;
            if (growTotal > 0) {
                // Shares by running totals, so the rounding leaves no pixel over or short.
                grownSoFar += across ? need.growAcross : need.growDown;
                const int share = static_cast<int>(spare * grownSoFar / growTotal) - given;
                given += share;
                length += share;
            }
            // Across its direction a part fills the piece, as far as the area reaches: only
            // a part that needs more runs past the area's edge.
            Rect part = rect;
            if (across) {
                part.left = at, part.width = length;
                part.height = std::max(need.height, std::min(rect.height, areaHeight_ - rect.top));
            } else {
                part.top = at, part.height = length;
                part.width = std::max(need.width, std::min(rect.width, areaWidth_ - rect.left));
            }
            Place(node.parts[index], part);
            at += length;
        }
    }

    std::map<ToolWindowId, Rect> places_;

private:
    const std::function<PresetLayout::Size(ToolWindowId)>& sizeOf_;
    Readability readable_;
    int areaWidth_;
    int areaHeight_;
    int squeeze_;
};

long long Overrun(const Need& need, int areaWidth, int areaHeight)
{
    return static_cast<long long>(std::max(0, need.width - areaWidth)) + std::max(0, need.height - areaHeight);
}

// How far an alternative runs past the area's edges at one readability, and how much lower
// than their heights it gives the windows that scroll their content to get there.
struct Fit {
    long long overrun = 0;
    int squeeze = 0;
};

// The least squeeze that makes the alternative run least past the edges: none where the
// windows that scroll fit whole, or where giving them less (and the room their scroll bars
// take across) does not help.
Fit FitOf(const Node& alternative, const std::function<PresetLayout::Size(ToolWindowId)>& sizeOf,
          Readability readable, int areaWidth, int areaHeight, int mostSqueeze)
{
    const auto overrun = [&](int squeeze) {
        return Overrun(Placer(sizeOf, readable, areaWidth, areaHeight, squeeze).NeedOf(alternative), areaWidth,
                       areaHeight);
    };
    const long long whole = overrun(0);
    if (whole == 0 || mostSqueeze <= 0)
        return {whole, 0};
    // Past the first pixel (which brings the scroll bars) the overrun only falls as the
    // squeeze grows: the least squeeze that reaches the lowest is found by halving.
    const long long lowest = overrun(mostSqueeze);
    if (lowest >= whole)
        return {whole, 0};
    int low = 1;
    int high = mostSqueeze;
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (overrun(middle) == lowest)
            high = middle;
        else
            low = middle + 1;
    }
    return {lowest, low};
}

} // namespace

Node PresetLayout::Window(ToolWindowId id) { return {Node::Kind::Window, id, {}}; }
Node PresetLayout::Across(std::vector<Node> parts) { return {Node::Kind::Across, ToolWindowId::Venue, std::move(parts)}; }
Node PresetLayout::Down(std::vector<Node> parts) { return {Node::Kind::Down, ToolWindowId::Venue, std::move(parts)}; }
Node PresetLayout::Either(std::vector<Node> alternatives)
{
    return {Node::Kind::Either, ToolWindowId::Venue, std::move(alternatives)};
}

const Node& PresetLayout::Of(PresetColumn column)
{
    using Id = ToolWindowId;
    const auto w = [](Id id) { return Window(id); };
    const Node configurations = Across({w(Id::ArrayConfiguration), w(Id::BumperConfiguration)});
    const Node rightColumn = Down({w(Id::ArrayPicture), w(Id::Calculations), w(Id::CellConfigurations)});
    const Node seatingAndConfigurations =
        Across({w(Id::SeatingAreas), Down({w(Id::ArrayConfiguration), w(Id::BumperConfiguration)})});
    // The columns and rows each window took in the arrangements' original places; at
    // 800 x 600 the seating areas and the cell list are too wide to stand side by side, so
    // that the cell list goes below them where the others do not fit. At
    // 1024 x 768 the windows beside the seating areas and in the cell list's column would
    // run past the screen, so the seating areas have their row to themselves and the others
    // move below them or, as the cell list grows, out of its column; on a screen wider than
    // it is high (1366 x 768, 1280 x 720) the configurations stand beside the seating areas,
    // which leaves the venue the height the stacked rows would take, and where that is still
    // too low, the smaller windows stand beside the venue; where the configurations' column
    // is still taller than the seating areas above the smaller windows, they stand in a
    // column of their own between the venue's and the cell list's. At 1280 x 1024 the
    // rigging details keep their place beside the seating areas only where the screen is
    // wide enough to show them readable; else they go into the column of the smaller
    // windows (advanced) or the notes go below the configurations (basic).
    static const std::map<PresetColumn, Node> layouts{
        {PresetColumn::k800x600,
         Either({Across({Down({Across({w(Id::SeatingAreas), w(Id::Notes), w(Id::ArrayPicture)}), w(Id::Venue)}),
                         Down({w(Id::ArrayConfiguration), w(Id::BumperConfiguration), w(Id::CellConfigurations)})}),
                 Across({Down({w(Id::SeatingAreas), Across({w(Id::Notes), w(Id::ArrayPicture)}), w(Id::Venue)}),
                         Down({w(Id::ArrayConfiguration), w(Id::BumperConfiguration), w(Id::CellConfigurations)})}),
                 Down({Across({w(Id::SeatingAreas), Down({w(Id::ArrayConfiguration), w(Id::BumperConfiguration)})}),
                       Across({w(Id::CellConfigurations),
                               Down({w(Id::Venue), Across({w(Id::Notes), w(Id::ArrayPicture)})})})})})},
        {PresetColumn::k1024x768Engineering,
         Either({Across({Down({w(Id::SeatingAreas), configurations,
                               Across({w(Id::Notes), w(Id::ArrayPicture)}), w(Id::Venue)}),
                         Down({w(Id::Calculations), w(Id::FROptions), w(Id::RiggingDetails),
                               w(Id::CellConfigurations)})}),
                 Across({Down({w(Id::SeatingAreas), configurations,
                               Across({w(Id::Notes), w(Id::ArrayPicture), w(Id::RiggingDetails)}), w(Id::Venue)}),
                         Down({w(Id::Calculations), w(Id::FROptions), w(Id::CellConfigurations)})}),
                 Across({Down({w(Id::SeatingAreas), configurations,
                               Across({w(Id::Notes), w(Id::ArrayPicture), w(Id::RiggingDetails)}),
                               Across({w(Id::FROptions), w(Id::Venue)})}),
                         Down({w(Id::Calculations), w(Id::CellConfigurations)})}),
                 Across({Down({seatingAndConfigurations, Across({w(Id::Notes), w(Id::ArrayPicture)}), w(Id::Venue)}),
                         Down({w(Id::Calculations), w(Id::FROptions), w(Id::RiggingDetails),
                               w(Id::CellConfigurations)})}),
                 Across({Down({seatingAndConfigurations,
                               Across({w(Id::Notes), w(Id::ArrayPicture), w(Id::RiggingDetails)}), w(Id::Venue)}),
                         Down({w(Id::Calculations), w(Id::FROptions), w(Id::CellConfigurations)})}),
                 Across({Down({seatingAndConfigurations,
                               Across({w(Id::Venue), Down({w(Id::ArrayPicture), w(Id::RiggingDetails)})})}),
                         Down({w(Id::Calculations), w(Id::FROptions), w(Id::Notes), w(Id::CellConfigurations)})}),
                 Across({Down({seatingAndConfigurations,
                               Across({w(Id::Venue),
                                       Down({w(Id::Notes), w(Id::ArrayPicture), w(Id::RiggingDetails)})})}),
                         Down({w(Id::Calculations), w(Id::FROptions), w(Id::CellConfigurations)})}),
                 Across({Down({Across({Down({w(Id::SeatingAreas), Across({w(Id::Notes), w(Id::RiggingDetails)})}),
                                       Down({w(Id::ArrayConfiguration), w(Id::BumperConfiguration),
                                             w(Id::FROptions)})}),
                               Across({w(Id::Venue), w(Id::ArrayPicture)})}),
                         Down({w(Id::Calculations), w(Id::CellConfigurations)})}),
                 Across({Down({Across({Down({w(Id::SeatingAreas), Across({w(Id::Notes), w(Id::RiggingDetails)})}),
                                       Down({w(Id::ArrayConfiguration), w(Id::BumperConfiguration)})}),
                               Across({w(Id::Venue), Down({w(Id::FROptions), w(Id::ArrayPicture)})})}),
                         Down({w(Id::Calculations), w(Id::CellConfigurations)})}),
                 Across({Down({Across({Down({w(Id::SeatingAreas), w(Id::Calculations)}),
                                       Down({w(Id::ArrayConfiguration), w(Id::BumperConfiguration),
                                             w(Id::FROptions)})}),
                               Across({w(Id::Venue), Down({w(Id::ArrayPicture), w(Id::RiggingDetails)}),
                                       w(Id::Notes)})}),
                         w(Id::CellConfigurations)}),
                 Across({Down({w(Id::SeatingAreas), Across({w(Id::Notes), w(Id::RiggingDetails)}), w(Id::Venue)}),
                         Down({w(Id::ArrayConfiguration), w(Id::BumperConfiguration), w(Id::FROptions),
                               w(Id::ArrayPicture)}),
                         Down({w(Id::Calculations), w(Id::CellConfigurations)})})})},
        {PresetColumn::k1024x768Standard,
         Either({Across({Down({w(Id::SeatingAreas), configurations,
                               Across({w(Id::RiggingDetails), w(Id::Notes)}), w(Id::Venue)}),
                         Down({w(Id::ArrayPicture), w(Id::Calculations), w(Id::CellConfigurations)})}),
                 Across({Down({w(Id::SeatingAreas), configurations,
                               Across({w(Id::RiggingDetails), w(Id::Notes), w(Id::ArrayPicture)}), w(Id::Venue)}),
                         Down({w(Id::Calculations), w(Id::CellConfigurations)})}),
                 Across({Down({seatingAndConfigurations, Across({w(Id::RiggingDetails), w(Id::Notes)}), w(Id::Venue)}),
                         rightColumn}),
                 Across({Down({seatingAndConfigurations,
                               Across({w(Id::Venue), Down({w(Id::RiggingDetails), w(Id::Notes)})})}),
                         rightColumn}),
                 Across({Down({Across({Down({w(Id::SeatingAreas), Across({w(Id::RiggingDetails), w(Id::Notes)})}),
                                       Down({w(Id::ArrayConfiguration), w(Id::BumperConfiguration)})}),
                               Across({w(Id::Venue), w(Id::ArrayPicture)})}),
                         Down({w(Id::Calculations), w(Id::CellConfigurations)})}),
                 Across({Down({Across({Down({w(Id::SeatingAreas), w(Id::Calculations)}),
                                       Down({w(Id::ArrayConfiguration), w(Id::BumperConfiguration)})}),
                               Across({w(Id::Venue), Down({w(Id::ArrayPicture), w(Id::RiggingDetails)}),
                                       w(Id::Notes)})}),
                         w(Id::CellConfigurations)}),
                 Across({Down({w(Id::SeatingAreas), Across({w(Id::RiggingDetails), w(Id::Notes)}), w(Id::Venue)}),
                         Down({w(Id::ArrayConfiguration), w(Id::BumperConfiguration), w(Id::ArrayPicture)}),
                         Down({w(Id::Calculations), w(Id::CellConfigurations)})}),
                 Across({Down({seatingAndConfigurations,
                               Across({w(Id::Venue), Down({w(Id::RiggingDetails), w(Id::Notes)}),
                                       w(Id::ArrayPicture)})}),
                         Down({w(Id::Calculations), w(Id::CellConfigurations)})})})},
        {PresetColumn::k1280x1024Engineering,
         Either({Across({Down({Across({Down({Across({w(Id::SeatingAreas), w(Id::RiggingDetails)}), w(Id::ListeningPoints)}),
                                       Down({w(Id::ArrayConfiguration), w(Id::BumperConfiguration),
                                             w(Id::FROptions), w(Id::Notes)})}),
                               w(Id::Venue)}),
                         rightColumn}),
                 Across({Down({Across({Down({w(Id::SeatingAreas), w(Id::ListeningPoints)}),
                                       Down({w(Id::ArrayConfiguration), w(Id::BumperConfiguration),
                                             w(Id::FROptions), w(Id::RiggingDetails), w(Id::Notes)})}),
                               w(Id::Venue)}),
                         rightColumn})})},
        {PresetColumn::k1280x1024Standard,
         Either({Across({Down({Across({Down({Across({w(Id::SeatingAreas), w(Id::Notes)}), configurations}),
                                       w(Id::RiggingDetails)}),
                               w(Id::Venue)}),
                         rightColumn}),
                 Across({Down({Across({Down({w(Id::SeatingAreas), configurations, w(Id::Notes)}),
                                       w(Id::RiggingDetails)}),
                               w(Id::Venue)}),
                         rightColumn})})},
    };
    const auto found = layouts.find(column);
    if (found == layouts.end())
        throw std::out_of_range("Unknown preset arrangement");
    return found->second;
}

std::map<ToolWindowId, Rect> PresetLayout::Place(const Node& root,
                                                 const std::function<Size(ToolWindowId)>& sizeOf,
                                                 int areaWidth, int areaHeight)
{
    const std::vector<Node> single{root};
    const std::vector<Node>& alternatives = root.kind == Node::Kind::Either ? root.parts : single;
    if (alternatives.empty())
        throw std::invalid_argument("An arrangement without alternatives");
    // Of the alternatives that run least past the area's edges (a long cell list may leave
    // none inside it), the one that comes nearest to showing the venue readable, then that
    // scrolls least, then that comes nearest to showing every drawing readable; the drawings
    // get readable sizes where that runs no further past the edges and scrolls no more.
    int mostSqueeze = 0;
    for (const ToolWindowInfo& info : ToolWindowRegistry::All()) {
        const Size size = sizeOf(info.id);
        if (!size.sizable && size.leastHeight > 0)
            mostSqueeze = std::max(mostSqueeze, size.height - size.leastHeight);
    }
    const auto fits = [&](const Node& alternative) {
        return std::array<Fit, 3>{
            FitOf(alternative, sizeOf, Readability::None, areaWidth, areaHeight, mostSqueeze),
            FitOf(alternative, sizeOf, Readability::Venue, areaWidth, areaHeight, mostSqueeze),
            FitOf(alternative, sizeOf, Readability::Every, areaWidth, areaHeight, mostSqueeze)};
    };
    const auto rank = [](const std::array<Fit, 3>& fit) {
        return std::array<long long, 5>{fit[0].overrun, fit[1].overrun, fit[1].squeeze, fit[2].overrun,
                                        fit[2].squeeze};
    };
    const Node* chosen = nullptr;
    std::array<Fit, 3> chosenFits{};
    for (const Node& alternative : alternatives) {
        const std::array<Fit, 3> fit = fits(alternative);
        if (chosen == nullptr || rank(fit) < rank(chosenFits))
            chosen = &alternative, chosenFits = fit;
    }
    const auto& [least, venue, every] = chosenFits;
    const bool venueReadable = venue.overrun == least.overrun;
    const bool everyReadable = venueReadable && every.overrun == least.overrun && every.squeeze <= venue.squeeze;
    const Readability readable = everyReadable   ? Readability::Every
                                 : venueReadable ? Readability::Venue
                                                 : Readability::None;
    const int squeeze = everyReadable ? every.squeeze : venueReadable ? venue.squeeze : least.squeeze;
    Placer placer(sizeOf, readable, areaWidth, areaHeight, squeeze);
    placer.Place(*chosen, {0, 0, areaWidth, areaHeight});
    return placer.places_;
}

} // namespace polvane
