#pragma once

// What the formula's parser and its evaluator share: the operators and functions a parsed node names.

#include <cstdint>

namespace kx::sheet::detail
{

enum class Op : std::uint8_t { Add, Sub, Mul, Div, Pow, Eq, Ne, Lt, Le, Gt, Ge };

enum class Fn : std::uint8_t {
    Round,
    RoundUp,
    RoundDown,
    Int,
    Trunc,
    Abs,
    Min,
    Max,
    Sum,
    Average,
    If,
    And,
    Or,
    Not,
    Ceiling,
    Floor,
    MRound,
    Mod,
    Sign,
    Sqrt,
    Power,
    True,
    False,
    Unknown
};

} // namespace kx::sheet::detail
