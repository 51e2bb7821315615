#pragma once
// The seven-day sign-in calendar: one reward per calendar day, seven in all; a missed day does not
// reset the count. It publishes itself in _inst. Today's day (the count of rewards taken so far) is
// framed and is the only day that answers a tap: it opens the reward panel, whose OK (or the
// doubling video) pays the day through the profile, marks it taken, counts the sign-in and reports
// "SignIn7Day_<day>_<Single|Double>". The close button shows once today's reward is paid; closing
// destroys the panel (the UI root makes a new one from its template the next time).
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/menus/RewardType.h"
#include <vector>

namespace qf {

class Button;

class UISignInPanel : public Component {
    QF_COMPONENT(UISignInPanel)
public:
    static inline Ref<UISignInPanel> _inst;
    static constexpr int kDays = 7;

    // A day's reward as the reward panel shows it; the doubled claim pays twice the amount, except
    // for the equipment of the last day.
    struct DayReward {
        RewardType type;
        int amount;
    };
    static DayReward RewardOfDay(int day);

    int signCount = 0;  // SignInDayCount when the panel opened: today's day index, 0 to 6

    // The panel, made from the UI root's template when it does not exist (a closed one is gone);
    // nullptr (with an error line) without a template.
    static UISignInPanel* GetOrCreate();

    Ref<GameObject> m_Ga;                   // the body that pops in
    std::vector<Ref<Button>> m_signDays;    // the seven day buttons
    std::vector<Ref<GameObject>> m_signIn;  // their "taken" marks
    Ref<GameObject> m_select;               // the frame around today's day
    Ref<Button> m_butClose;

    void OpenSignInPanel();
    // Today's day button: opens the reward panel with the day's reward (once per opening).
    void OnSignDay(GameObject* button);
    // Pays today's reward (doubled when isDB), once per opening, and counts the sign-in.
    void GetReward(bool isDB);
    // The close button: the panel goes away.
    void OnClick(GameObject* button);

    void Reflect(FieldVisitor& v) override;

protected:
    void Awake() override;
    void Start() override;

private:
    bool paid_ = false;
    bool todayBound_ = false;
};

}  // namespace qf
