#pragma once
#include <QString>

// The controls of the mode pages that the main window itself sizes or sets up for a game (the proportional
// layout, the bonus fields, the boards), named as the design names them. The page content that holds one
// hands it to the window under its id (TForm1::setControl); until then the window leaves it out.
#define DRAVIK_FORM_CONTROLS(X) \
    X(ScrollBar1) X(GaugeBar1) X(Chart1) X(Chart2) X(ScrollBar2) X(Panel1) X(Edit1) X(Edit2) X(CombMemo) \
    X(Panel6) X(Edit3) X(SupLabel) X(Edit4) X(DBGrid1) X(PanelMcDraw) X(DBEdit1) X(DBEdit2) X(DBEdit3) \
    X(DBEdit4) X(P3Memo) X(P3P4Panel1) X(P4Memo) X(P3P4Panel2) X(P3StatusLabel) X(P3Label) X(P4Label) \
    X(P4StatusLabel) X(TenNumPanel1) X(EdP34WheelGrp) X(TenNumLabel) X(WheelGrpLabel) X(TicketPanel1) \
    X(TicketPanel2) X(TicketSheet1) X(lblDrawNum) X(btnUndo) X(UpDNoDraws) X(pnlMulDraws) X(DateTimePicker1) \
    X(MatchLabel) X(PnlDbButtons) X(FirstBitBtn) X(PriorBitBtn) X(DeleteBitBtn) X(NextBitBtn) X(LastBitBtn) \
    X(InsertBitBtn) X(lblXsGrid) X(sGridFrqMax)

enum class FormControl {
#define DRAVIK_FORM_CONTROL_ID(name) name,
    DRAVIK_FORM_CONTROLS(DRAVIK_FORM_CONTROL_ID)
#undef DRAVIK_FORM_CONTROL_ID
    Count
};

constexpr int FormControlCount = static_cast<int>(FormControl::Count);

QString FormControlName(FormControl id);
