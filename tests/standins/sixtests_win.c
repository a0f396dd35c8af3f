/* Windows stand-in for sixtests.exe, run under wine: a window whose File menu
 * opens with Alt+F; "O" there asks for the path of an input file and "F" for the
 * path of the 3-D file to write, each in a line that takes a typed path and
 * Enter. Reading the input shows a message box that Enter closes. The 3-D file
 * holds the path it was read from and the input file's bytes. What it was given
 * goes to standin.log (UTF-8) in its working folder. It ends two seconds after
 * writing, or by itself after a minute. */

#include <stdio.h>
#include <windows.h>

enum { kOpen = 1, kWrite3d = 2, kLine = 3, kQuit = 4 };

static HWND window, line;
static WNDPROC lineProc;
static int asking; /* kOpen or kWrite3d while the line asks */
static wchar_t input[MAX_PATH];
static char lines[65536];
static size_t lineBytes;

static const char* Utf8(const wchar_t* text) {
    static char utf8[4 * MAX_PATH];
    WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8, sizeof utf8, NULL, NULL);
    return utf8;
}

static void Log(const char* what, const wchar_t* path) {
    FILE* log = fopen("standin.log", "ab");
    if (log) fprintf(log, "%s %s\n", what, Utf8(path)), fclose(log);
}

static void Taken(const wchar_t* path) {
    Log(asking == kOpen ? "open" : "3d", path);
    FILE* file = NULL;
    if (asking == kOpen) {
        const BOOL read = (file = _wfopen(path, L"rb")) != NULL;
        if (read) lineBytes = fread(lines, 1, sizeof lines, file), fclose(file);
        if (read) lstrcpynW(input, path, MAX_PATH);
        else Log("cannot open", path);
        MessageBoxW(window, path, read ? L"Read" : L"Cannot read", MB_OK);
    } else if (input[0]) {
        if (!(file = _wfopen(path, L"wb"))) return Log("cannot write", path);
        fprintf(file, "3-D mirror from %s\n", Utf8(input));
        fwrite(lines, 1, lineBytes, file);
        fclose(file);
        Log("written", path);
        SetTimer(window, kQuit, 2000, NULL);
    }
}

static LRESULT CALLBACK LineProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_CHAR && wp == '\r') {
        wchar_t path[MAX_PATH] = L"";
        GetWindowTextW(hwnd, path, MAX_PATH);
        SetWindowTextW(hwnd, L"");
        EnableWindow(hwnd, FALSE);
        SetFocus(window);
        Taken(path);
        asking = 0;
        return 0;
    }
    return CallWindowProcW(lineProc, hwnd, msg, wp, lp);
}

static LRESULT CALLBACK WindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
        case WM_COMMAND:
            if (LOWORD(wp) == kOpen || LOWORD(wp) == kWrite3d) {
                asking = LOWORD(wp);
                EnableWindow(line, TRUE);
                SetFocus(line);
            }
            return 0;
        case WM_TIMER:
            DestroyWindow(hwnd);
            return 0;
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
    }
    return DefWindowProcW(hwnd, msg, wp, lp);
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR command, int show) {
    (void)previous, (void)command;
    WNDCLASSW kind = {0};
    kind.lpfnWndProc = WindowProc;
    kind.hInstance = instance;
    kind.hbrBackground = (HBRUSH)(COLOR_WINDOW + 1);
    kind.lpszClassName = L"SixTests";
    RegisterClassW(&kind);
    HMENU bar = CreateMenu(), file = CreatePopupMenu();
    AppendMenuW(file, MF_STRING, kOpen, L"&Open input file...");
    AppendMenuW(file, MF_STRING, kWrite3d, L"&File 3-D mirror...");
    AppendMenuW(bar, MF_POPUP, (UINT_PTR)file, L"&File");
    window = CreateWindowW(L"SixTests", L"SixTests stand-in", WS_OVERLAPPEDWINDOW, 50, 50, 500,
                           160, NULL, bar, instance, NULL);
    line = CreateWindowW(L"EDIT", L"", WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL |
                         WS_DISABLED, 10, 10, 460, 24, window, (HMENU)kLine, instance, NULL);
    lineProc = (WNDPROC)SetWindowLongPtrW(line, GWLP_WNDPROC, (LONG_PTR)LineProc);
    SetTimer(window, kQuit, 60000, NULL);
    ShowWindow(window, show);
    MSG message;
    while (GetMessageW(&message, NULL, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}
