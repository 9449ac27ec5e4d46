#pragma once

namespace tvx::trade {

// PayType of a payment or receipt bill, as stored (the drop-down shows position PayType - 1).
enum class PayType {
    OnAccount = 1,     // lines settle open bills; money through the account
    Advance = 2,       // advance paid or received; no lines
    AdvanceOffset = 3, // the advance settles open bills; no account
    TurnToAdvance = 4, // the open balance becomes advance; no lines, no account
    Direct = 5,        // the balance is settled without lines
};

inline constexpr int PayTypeCount = 5;

inline bool IsPayType(int value) { return value >= 1 && value <= PayTypeCount; }
// Only these types keep and post lines.
inline bool PayTypeHasLines(int value) { return value == int(PayType::OnAccount) || value == int(PayType::AdvanceOffset); }
// Types that move no account have it cleared.
inline bool PayTypeUsesAccount(int value)
{
    return value != int(PayType::AdvanceOffset) && value != int(PayType::TurnToAdvance);
}

} // namespace tvx::trade
