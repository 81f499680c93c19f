#include "shell/document_boxes.h"

#include <windows.h>

namespace shell {
namespace {

std::wstring FileName(const std::wstring& path) {
    const std::size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::wstring FaultText(const config::DocumentFault& fault) {
    using Kind = config::DocumentFault::Kind;
    switch (fault.kind) {
        case Kind::kBusy:
            return L"无法读取 " + fault.path + L"（它可能正被其他程序使用）。\n本次运行中的更改不会写入这个文件。";
        case Kind::kStuck:
            return L"无法读取 " + fault.path + L"，也无法将它改名保存。\n本次运行中的更改不会写入这个文件。";
        case Kind::kSetAside:
            return L"无法读取 " + FileName(fault.path) + L"，原文件已改名保存为 " + FileName(fault.aside) + L"（在 " +
                   fault.folder + L" 中）。\n程序已新建 " + FileName(fault.path) + L"，之后的更改保存在新文件中。";
        case Kind::kLoad: return L"Error:ConfigLoad";
        case Kind::kResetPos: return L"Error:ConfigResetPos";
        case Kind::kSetPath: return L"Error:ConfigSetPath";
        case Kind::kRemoveAllChildren: return L"Error:ConfigRemoveAllChildren";
    }
    return {};
}

void ShowFault(const config::DocumentFault& fault) {
    MessageBoxW(nullptr, FaultText(fault).c_str(), nullptr, MB_OK | MB_ICONINFORMATION);
}

void OpenShown(config::XmlConfig& document, const std::wstring& path, const std::wstring& rootName) {
    document.SetFaultListener(&ShowFault);
    for (const config::DocumentFault& fault : document.Open(path, rootName)) ShowFault(fault);
}

}  // namespace shell
