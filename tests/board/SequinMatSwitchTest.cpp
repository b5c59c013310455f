/*
 * Runs the look selector from its filled dropdown to the sprites on the board. A pick in the list
 * changes the look that AuthorLookChoice reports and is put on the sequins under sequinMove;
 * Refresh and ChangeSequin return how many sequins they changed.
 */
#include <gtest/gtest.h>

#include "board/Sequin.h"
#include "board/SequinArt.h"
#include "board/SequinMatSwitch.h"
#include "board/SequinTemplate.h"
#include "platform/engine/GameObject.h"
#include "support/HeadlessWorld.h"

namespace sparvo {
namespace {

using testing::HeadlessWorld;

// The authors' look selector over a board of three sequins.
TEST(SequinMatSwitch, ListsTheLooksStartsOnTheStudAndPutsTheChosenLookOnTheBoard) {
    HeadlessWorld w;
    GameObject& prototype = SequinTemplate::Build(w.world());
    GameObject& board = w->CreateObject("SequinMove");
    for (int i = 0; i < 3; ++i) {
        Sequin& s = w->Instantiate(*prototype.GetComponent<Sequin>(), &board.transform());
        s.gameObject().SetActive(true);
        s.SetUp({1, 0, 0}, 0);
    }
    GameObject& selector = w->CreateObject("SequinMatSwitch");
    Dropdown& list = selector.AddComponent<Dropdown>();
    SequinMatSwitch& looks = selector.AddComponent<SequinMatSwitch>();
    looks.dropdown = &list;
    looks.sequinMove = &board.transform();
    // The dropdown and the board are wired up before this Step, and the list is read after it.
    w.Step();

    ASSERT_EQ(list.options.size(), 22u);
    EXPECT_EQ(list.options[3], "StarD");
    EXPECT_EQ(list.options[21], "DogPawV");
    EXPECT_EQ(list.value(), 2);
    EXPECT_EQ(w->Use<AuthorLookChoice>().AuthorLook(), 2);

    // Setting the value is enough: the selector follows the dropdown without a Step in between.
    list.SetValue(6);  // the author picks HeartG
    EXPECT_EQ(w->Use<AuthorLookChoice>().AuthorLook(), 6);
    for (Sequin* s : board.GetComponentsInChildren<Sequin>())
        EXPECT_EQ(s->sequinSR.Get()->sprite, SequinArt::LoadSprite("SequinMats/AO6"));
    // Three is the number of sequins on the board. Looks run from 0 to 21, so 22 is the first
    // number past the end.
    EXPECT_EQ(looks.Refresh(), 3);
    EXPECT_EQ(looks.ChangeSequin(22), 0);  // no such look: the board stays
    EXPECT_EQ(looks.curSequinMatAB, 6);
}

}  // namespace
}  // namespace sparvo
