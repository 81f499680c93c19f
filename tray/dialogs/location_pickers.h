// The three dependent lists of the settings dialog: province, city and
// region, filled from the city tree the program carries.
#pragma once

#include <windows.h>

#include <string>

#include "config/app_settings.h"
#include "config/xml_config.h"

namespace dialogs {

class LocationPickers {
public:
    static constexpr const wchar_t* kNoProvince = L"省份";
    static constexpr const wchar_t* kNoCity = L"地级市";
    static constexpr const wchar_t* kNoRegion = L"市、县级市、县";

    void Attach(HWND province, HWND city, HWND region);
    // Reloads the tree and fills all three lists, selecting `selected` as
    // far as the tree has it (and again as the lists are chosen from).
    void FillAll(const config::UserPlace& selected);
    void ProvinceChosen();
    void CityChosen();

    HWND province() const { return province_; }
    HWND city() const { return city_; }
    HWND region() const { return region_; }

private:
    void LoadTree();
    // The root's child whose Name is `name`, or null.
    win::ComPtr<IXMLDOMElement> Child(IXMLDOMElement* parent, const std::wstring& name) const;
    // Adds the Name of every child element of `parent` to `list`, selecting `selected`.
    void AddChildren(IXMLDOMElement* parent, HWND list, const std::wstring& selected, const wchar_t* onlyNamed);

    config::XmlConfig tree_;
    config::UserPlace selected_;
    HWND province_ = nullptr;
    HWND city_ = nullptr;
    HWND region_ = nullptr;
};

// The text of the list's selected entry; empty without a selection.
std::wstring SelectedText(HWND comboBox);

}  // namespace dialogs
