// Tests of the book and group nodes: binding, rows, inserts, deletes, resync.

#include "NodeFixture.h"

using Labels = std::vector<std::string>;

TEST_F(NodesTest, CreationBindsOneNodePerGroupInOrderAndLabelsThem) {
  create({"A", "B", "C"});
  expectBound();
  EXPECT_EQ(bookNode->GetParent(), root);
  EXPECT_EQ(labels(), (Labels{"Libretto Punti noti (3 Grup.)", "Gruppo A (1 Pt.)",
                              "Gruppo B (2 Pt.)", "Gruppo C (3 Pt.)"}));
  EXPECT_EQ(book().GetNotifyTarget(), bookNode);
  EXPECT_TRUE(log.has({1014, 1000, 2, -1}));
  EXPECT_EQ(bookNode->GetGrp(1), child(1));
  EXPECT_EQ(bookNode->GetPtnData(2, 1), book().GetPtnAt(2, 1));
}

TEST_F(NodesTest, InsertedGroupShiftsLaterNodesAndUnboundGroupIsTakenNotDoubled) {
  create({"A", "B", "C"});
  CTarvelinaDataNode_Grp* oldB = child(1);
  log.events.clear();
  EXPECT_EQ(bookNode->InsertRow(1, 1), 1);
  expectBound();
  // The node of B is moved, not rebuilt: the same object goes from index 1 to 2.
  EXPECT_EQ(child(2), oldB);
  EXPECT_EQ(oldB->GetIndex(), 2);
  // The book announces the new group inside its batch, before its end.
  ASSERT_TRUE(log.has({1013, 1005, 1, -1}));
  EXPECT_EQ(log.events.back(), (Ev{1013, -1, -1, -1}));
  EXPECT_EQ(bookNode->GetLabel(), "Libretto Punti noti (4 Grup.)");
  // The new group has no name, which leaves two spaces between the fixed parts of the label.
  EXPECT_EQ(child(1)->GetItemText(), "Gruppo  (0 Pt.)");

  // A group added behind the nodes' backs is bound by the next node.
  book().AddGrp()->SetLabels("D", "", "", "");
  auto* node = new CTarvelinaDataNode_Grp(bookNode);
  // Index 4 is the group just added, so Create takes it and the book stays at five groups instead
  // of growing to six.
  ASSERT_TRUE(node->Create(4));
  EXPECT_EQ(book().GetGrpArSize(), 5);
  expectBound();
  // Out of range appends.
  EXPECT_EQ(bookNode->InsertRow(99, 2), 2);
  expectBound();
}

TEST_F(NodesTest, DeletingGroupsStopsAtTheEndAndTellsTheSuite) {
  create({"A", "B", "C"});
  EXPECT_EQ(bookNode->DeleteRow(3, 1), -1);
  // Five are asked for but only rows 1 and 2 exist, and the result is the number deleted. A start
  // past the last row gives -1, as above.
  EXPECT_EQ(bookNode->DeleteRow(1, 5), 2);
  expectBound();
  EXPECT_EQ(suite.calls, (std::vector<SuiteCall>{{1, 5, -1, -1, -1}, {1, 5, -1, -1, -1}}));
  EXPECT_TRUE(log.has({1014, 1004, 1, -1}));
  EXPECT_EQ(bookNode->GetLabel(), "Libretto Punti noti (1 Grup.)");
  // A group without a node stops the deletion.
  book().AddGrp();
  // Group A goes first; the nodeless group then moves to row 0 and ends the deletion, so one is
  // deleted and one remains.
  EXPECT_EQ(bookNode->DeleteRow(0, 2), 1);
  EXPECT_EQ(book().GetGrpArSize(), 1);
}

TEST_F(NodesTest, PointRowsBothWays) {
  create({"A", "B"});
  CTarvelinaDataNode_Grp* g = child(1);
  CPunPnt* pt = book().GetPtnAt(1, 0);
  pt->SetCoordX(1000.12345);
  pt->SetCoordZ(DOUBLE_DA_STRING_INDEFINITO);
  CStringArray texts;
  ASSERT_TRUE(g->GetRow(0, texts));
  // The north column shows Y and the one after it X, both with three decimals; an undefined Z
  // shows as empty.
  EXPECT_EQ(texts, (CStringArray{"1", "BP1", "2000.000", "1000.123", "", ""}));
  EXPECT_FALSE(g->GetRow(2, texts));

  // A new name leaves the coordinates as they were; a new north sets Y.
  texts[1] = "N1";
  texts[2] = "2500.5";
  texts[5] = "QU";
  ASSERT_TRUE(g->PutRow(0, texts));
  EXPECT_EQ(pt->GetNome(), "N1");
  EXPECT_EQ(pt->GetCoordY(), 2500.5);
  // The text 1000.123 came back unchanged, so the stored value must keep its further digits rather
  // than be replaced by the shown ones.
  EXPECT_EQ(pt->GetCoordX(), 1000.12345);
  EXPECT_EQ(pt->GetCoordZ(), DOUBLE_DA_STRING_INDEFINITO);
  EXPECT_EQ(pt->GetCodeEgn(), CEgn::CODE_QU);
  // An emptied coordinate becomes undefined.
  texts[3] = "";
  ASSERT_TRUE(g->PutRow(0, texts));
  EXPECT_EQ(pt->GetCoordX(), DOUBLE_DA_STRING_INDEFINITO);
  EXPECT_EQ(pt->GetVldtEgn(), 0);
  // The payload gives the point as 100 plus its index, so point 0 arrives as 100.
  EXPECT_EQ(suite.calls, (std::vector<SuiteCall>{{1, 3, 1, 100, 2}, {1, 3, 1, 100, 2}}));
  EXPECT_TRUE(log.has({1015, 1003, 1, 0}));
}

TEST_F(NodesTest, GroupRowsAndAnInPlaceRenameRelabelAtOnce) {
  create({"A", "B"});
  CStringArray texts;
  ASSERT_TRUE(bookNode->GetRow(1, texts));
  EXPECT_EQ(texts, (CStringArray{"2", "B", "dB", "", "", "2"}));
  // Row number and point count are not taken from the texts, so x in those places changes nothing.
  // The %s checks that a name is not used as a format string.
  texts = {"x", "Nuovo %s", "descr", "comm", "01/02/2026", "x"};
  ASSERT_TRUE(bookNode->PutRow(1, texts));
  std::string nome, descr, comm, date;
  book().GetGrpAt(1)->GetLabels(nome, descr, comm, date);
  EXPECT_EQ((Labels{nome, descr, comm, date}), (Labels{"Nuovo %s", "descr", "comm", "01/02/2026"}));
  EXPECT_EQ(child(1)->GetItemText(), "Gruppo Nuovo %s (2 Pt.)");
  EXPECT_FALSE(bookNode->PutRow(5, texts));
}

TEST_F(NodesTest, PointInsertAndDeleteAnnounceInsideTheBatch) {
  create({"A", "B"});
  CTarvelinaDataNode_Grp* g = child(1);
  log.events.clear();
  EXPECT_EQ(g->InsertRow(0, 2), 2);
  EXPECT_EQ(book().GetPtnArSize(1), 4);
  EXPECT_EQ(book().GetPtnAt(1, 2)->GetNome(), "BP1");
  // One opening event, one event per new point in index order and one closing event. The insert
  // sends nothing to the suite, as the list of calls further down shows.
  EXPECT_EQ(log.events,
            (std::vector<Ev>{
                {1014, -2, 1, -1}, {1014, 1005, 1, 0}, {1014, 1005, 1, 1}, {1014, -1, 1, -1}}));
  EXPECT_EQ(g->GetItemText(), "Gruppo B (4 Pt.)");
  EXPECT_EQ(g->InsertRow(-1, 1), 1);
  EXPECT_EQ(book().GetPtnArSize(1), 5);

  // Deleting from the last point down; the suite hears before each goes.
  EXPECT_EQ(g->DeleteRow(5, 1), -1);
  EXPECT_EQ(g->DeleteRow(3, 9), 2);
  EXPECT_EQ(suite.calls, (std::vector<SuiteCall>{{1, 4, 1, 104, 5}, {1, 4, 1, 103, 4}}));
  EXPECT_TRUE(log.has({1014, 1007, 1, 4}));
  EXPECT_EQ(g->GetItemText(), "Gruppo B (3 Pt.)");
}

TEST_F(NodesTest, ResynchronisingDropsAnOrphanWithoutTakingALiveGroup) {
  create({"A", "B", "C"});
  // An import removed group A and added E, behind the nodes' backs.
  CTarvelinaDataNode_Grp* nodeB = child(1);
  book().DelGrpAt(0);
  book().AddGrp()->SetLabels("E", "", "", "");
  // B and C now sit at 0 and 1 and keep their nodes, E has none, and the node of A is left without
  // a group.
  book().GetGrpAt(0)->SetNotifyTarget(nodeB);
  book().GetGrpAt(1)->SetNotifyTarget(child(2));
  suite.calls.clear();
  bookNode->Notify(1, 1, nullptr);
  QVRNotifyTarget::DeliverPosted();
  EXPECT_EQ(book().GetGrpArSize(), 3);
  expectBound();
  EXPECT_EQ(child(0), nodeB);
  EXPECT_EQ(labels(), (Labels{"Libretto Punti noti (3 Grup.)", "Gruppo B (2 Pt.)",
                              "Gruppo C (3 Pt.)", "Gruppo E (0 Pt.)"}));
  // Dropping a node during the resync must not count as deleting a group, so the suite hears
  // nothing.
  EXPECT_TRUE(suite.calls.empty());
}

TEST_F(NodesTest, DestroyingTheTreeLetsGoOfTheBook) {
  create({"A"});
  CGrpPnt* grp = book().GetGrpAt(0);
  delete bookNode;
  // The book outlives its nodes, so both targets must be cleared or the next notification would
  // reach a deleted object.
  EXPECT_EQ(book().GetNotifyTarget(), nullptr);
  EXPECT_EQ(grp->GetNotifyTarget(), nullptr);
  EXPECT_EQ(book().GetGrpArSize(), 1);
}
