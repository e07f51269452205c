/*
 * Swaps two sets of interface objects according to a stored tilt flag. Start reads the flag from
 * ControlsPrefs, the two tilt events change it afterwards, and each change runs UpdateUI.
 */
#include "flight/MobileInputUIActivator.h"

#include "flight/ControlsPrefs.h"
#include "hub/GameplayEvents.h"

namespace Vantor {

void MobileInputUIActivator::Start() {
    // Attached once at start; a later re-enable does not attach again.
    ControlsPrefs::OnTiltEnabledEvent.Attach(this, &MobileInputUIActivator::HandleTiltEnabled);
    ControlsPrefs::OnTiltDisabledEvent.Attach(this, &MobileInputUIActivator::HandleTiltDisabled);
    // The events report only changes, so the initial choice has to be read here and applied once
    // by hand.
    _isTiltUiMode = ControlsPrefs::IsTiltEnabled();
    UpdateUI();
    // Play reapplies the stored flag without reading the preference again, which undoes any
    // switching of the listed elements done elsewhere in between.
    UIEvents::OnPlayEvent.Attach(this, &MobileInputUIActivator::UpdateUI);
}

// Mirrors the three attachments in Start, so that the events no longer call a disabled component.
void MobileInputUIActivator::OnDisable() {
    ControlsPrefs::OnTiltEnabledEvent.Detach(this, &MobileInputUIActivator::HandleTiltEnabled);
    ControlsPrefs::OnTiltDisabledEvent.Detach(this, &MobileInputUIActivator::HandleTiltDisabled);
    UIEvents::OnPlayEvent.Detach(this, &MobileInputUIActivator::UpdateUI);
}

void MobileInputUIActivator::HandleTiltEnabled() {
    _isTiltUiMode = true;
    UpdateUI();
}

void MobileInputUIActivator::HandleTiltDisabled() {
    _isTiltUiMode = false;
    UpdateUI();
}

void MobileInputUIActivator::UpdateUI() {
    // Hide the outgoing set first, so an element listed in both ends up shown.
    if (_isTiltUiMode) {
        SetAllActive(touchUIElements, false);
        SetAllActive(tiltUIElements, true);
    } else {
        SetAllActive(tiltUIElements, false);
        SetAllActive(touchUIElements, true);
    }
}

void MobileInputUIActivator::SetAllActive(const std::vector<engine::Ref<engine::GameObject>>& elements,
                                          bool active) {
    for (const auto& element : elements) {
        // Empty slots in the lists are skipped.
        if (element) element->SetActive(active);
    }
}

}  // namespace Vantor
