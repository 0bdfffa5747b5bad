#pragma once
// Shows the parameter setting dialogs filled from the block they edit (the
// Parameters page's, or the current load's: g_ParamTargetIsPage decides),
// for the Settings buttons of the Parameters page and the clicks on the
// load's parameter lists.

// Tm_OTPSetting, its radio set from m_otp_op (1 "Write Only", 2 "Lock
// Only", 3 "Write and Lock", anything else "Write Only"), its address and
// length in decimal when a range was entered, and the OTP file. Nothing
// without a block to edit.
void ShowOtpSetting();
// Tm_SecuritySetting (it loads its boxes from the block when shown).
void ShowSecuritySetting();
// Tm_ParameterReadSetting for `kind` (1 secure RO, 2 customer parameters,
// 3 OTP, 4 GPS): g_ParamReadSettingKind := kind, and the address (OTP
// only), length and file of that part, empty where none was entered.
void ShowParameterReadSetting(int kind);
