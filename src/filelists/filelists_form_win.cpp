// The two registered-file lists: registering, removing, reordering and drawing.
#include "app/main_form_win.h"
#include "filelists/list_rules.h"
#include "platform/encoding.h"
#include "platform/paths.h"

void TForm1::AddFileToList(ListBox& list, const std::string& path, bool notify) {
    if (FindEntry(list.Items(), path) < 0) {
        list.Add(path);
        ProjectChanged = true;
    } else if (notify) {
        desktop.Notice(path + " は登録済です");
    }
}

void TForm1::RemoveFileFromList(ListBox& list) {
    int index = list.ItemIndex();
    if (index < 0) {
        desktop.Notice(" 削除するファイルを選択してください");
        return;
    }
    if (desktop.Question("[ " + list.Item(index) + " ] をリストから削除しますか", " 削除確認！")) {
        list.Delete(index);
        ProjectChanged = true;
    }
}

void TForm1::Button2Click() {
    if (ListBox1.Count() > 0) {
        desktop.Notice("ソースファイルは１つのみ登録可能");
        return;
    }
    OpenDialog1.initialDir = ProjectDir;
    OpenDialog1.title = "ソースファイルへの登録";
    OpenDialog1.fileName.clear();
    OpenDialog1.filter = "ASM files (*.asm)|*.asm|All files (*.*)|*.*";
    std::string chosen;
    if (!desktop.OpenFileDialog(OpenDialog1, chosen)) return;
    AddFileToList(ListBox1, chosen, true);
    ProjectDir = ExtractFileDir(chosen);
}

void TForm1::Button3Click() { RemoveFileFromList(ListBox1); }

void TForm1::Button4Click() {
    OpenDialog1.initialDir = ProjectDir;
    OpenDialog1.title = "その他の編集ファイルへの登録";
    OpenDialog1.fileName.clear();
    OpenDialog1.filter =
        "Source files (*.asm, *.h)|*.asm;*.h| ASM    files (*.asm)|*.asm| Header files (*.h)|*.h|All files (*.*)|*.*";
    std::string chosen;
    if (!desktop.OpenFileDialog(OpenDialog1, chosen)) return;
    AddFileToList(ListBox2, chosen, true);
}

void TForm1::Button5Click() { RemoveFileFromList(ListBox2); }

void TForm1::ListMouseDown(ListBox& list, int button, POINT pt) {
    if (button == 0 && list.ItemAtPos(pt) >= 0) list.BeginDrag();
}

void TForm1::ListDragOver(ListBox& list, Control* source, POINT pt, bool& accept) {
    accept = source == &list && list.ItemAtPos(pt) >= 0;
}

void TForm1::ListDragDrop(ListBox& list, Control* source, POINT pt) {
    if (source != &list) return;
    int target = list.ItemAtPos(pt);
    int selected = list.ItemIndex();
    std::vector<std::string> items = list.Items();
    if (!ExchangeEntries(items, selected, target)) return;  // dropped on itself: nothing changes
    list.SetItem(selected, items[static_cast<size_t>(selected)]);
    list.SetItem(target, items[static_cast<size_t>(target)]);
    list.SetItemIndex(selected);
    desktop.Beep();
    ProjectChanged = true;
}

void TForm1::DrawListItem(ListBox& list, int index) {
    HWND hwnd = list.Handle();
    RECT rc = list.ItemRect(index);
    RECT client{};
    GetClientRect(hwnd, &client);
    HDC dc = GetDC(hwnd);
    HGDIOBJ oldFont = SelectObject(dc, list.Font());

    std::string entry = list.Item(index);
    auto measure = [dc](const std::string& s) {
        std::wstring w = Widen(s);
        SIZE size{};
        GetTextExtentPoint32W(dc, w.c_str(), static_cast<int>(w.size()), &size);
        return static_cast<int>(size.cx);
    };
    std::string text = DisplayedEntryText(entry, DspFnamOnly, client.right - 4, measure);

    EntryColors colors = ChooseEntryColors(index, list.ItemIndex() == index, GetSysColor(COLOR_HIGHLIGHT),
                                           GetSysColor(COLOR_HIGHLIGHTTEXT), list.FontColor());
    COLORREF back = colors.back;
    COLORREF fore = colors.text;
    HBRUSH brush = CreateSolidBrush(back);
    FillRect(dc, &rc, brush);
    DeleteObject(brush);
    SetBkColor(dc, back);
    SetTextColor(dc, fore);
    std::wstring w = Widen(text);
    ExtTextOutW(dc, rc.left + 2, rc.top, ETO_CLIPPED | ETO_OPAQUE, &rc, w.c_str(), static_cast<UINT>(w.size()), nullptr);

    SelectObject(dc, oldFont);
    ReleaseDC(hwnd, dc);
    list.Update();
}

void TForm1::RedrawLists(ListBox& list) {
    for (int i = 0, n = list.Count(); i < n; ++i) DrawListItem(list, i);
}

void TForm1::FormResize() {
    RedrawLists(ListBox1);
    RedrawLists(ListBox2);
}

void TForm1::Splitter1Moved() { FormResize(); }
void TForm1::Splitter2Moved() { FormResize(); }
