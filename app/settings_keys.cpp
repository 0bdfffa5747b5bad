#include "app/settings_keys.h"

#include "app/tool_state.h"

const EmiWordKey kEmiWordKeys[30] = {
    {"emi_gen_a", &EmiSetting::m_emi_gen_a, 0x00008A0A},
    {"emi_gen_b", &EmiSetting::m_emi_gen_b, 0xC0},
    {"emi_gen_c", &EmiSetting::m_emi_gen_c, 0x18C618C6},
    {"emi_gen_d", &EmiSetting::m_emi_gen_d, 0x00020001},
    {"emi_con_i", &EmiSetting::m_emi_con_i, 0x02334000},
    {"emi_con_i_ext", &EmiSetting::m_emi_con_i_ext, 0x0},
    {"emi_con_j", &EmiSetting::m_emi_con_j, 0x3CD23331},
    {"emi_con_k", &EmiSetting::m_emi_con_k, 0x03000000},
    {"emi_con_l", &EmiSetting::m_emi_con_l, 0x1B007004},
    {"emi_con_m", &EmiSetting::m_emi_con_m, 0x0},
    {"emi_con_n", &EmiSetting::m_emi_con_n, 0x00400003},
    {"emi_del_a", &EmiSetting::m_emi_del_a, 0x0},
    {"emi_del_b", &EmiSetting::m_emi_del_b, 0x0},
    {"emi_del_c", &EmiSetting::m_emi_del_c, 0x0},
    {"emi_del_d", &EmiSetting::m_emi_del_d, 0x0},
    {"emi_del_e", &EmiSetting::m_emi_del_e, 0x0},
    {"emi_del_f", &EmiSetting::m_emi_del_f, 0x0},
    {"emi_del_g", &EmiSetting::m_emi_del_g, 0x0},
    {"emi_del_h", &EmiSetting::m_emi_del_h, 0x0},
    {"emi_del_i", &EmiSetting::m_emi_del_i, 0x0},
    {"emi_del_j", &EmiSetting::m_emi_del_j, 0x0},
    {"emi_arb_a", &EmiSetting::m_emi_arb_a, 0x0},
    {"emi_arb_b", &EmiSetting::m_emi_arb_b, 0x0},
    {"emi_arb_c", &EmiSetting::m_emi_arb_c, 0x0},
    {"emi_arb_d", &EmiSetting::m_emi_arb_d, 0x0},
    {"emi_arb_e", &EmiSetting::m_emi_arb_e, 0x0},
    {"emi_arb_f", &EmiSetting::m_emi_arb_f, 0x0},
    {"emi_arb_g", &EmiSetting::m_emi_arb_g, 0x0},
    {"emi_arb_h", &EmiSetting::m_emi_arb_h, 0x0},
    {"emi_arb_i", &EmiSetting::m_emi_arb_i, 0x0},
};

const Hex32Key kFormatRangeKeys[4] = {
    {"FormatStartAddr", &g_FormatStartAddr, 0x00E00000},
    {"FormatLength", &g_FormatLength, 0x00200000},
    {"NandFormatStartAddr", &g_NandFormatStartAddr, 0x00000000},
    {"NandFormatLength", &g_NandFormatLength, 0x08000000},
};

const Hex64Key kEmmcRangeKeys[6] = {
    {"EmmcFormatStartAddr_BP1", &g_EmmcFormatStartAddr_BP1, 0x0},
    {"FormatLength_BP1", &g_EmmcFormatLength_BP1, 0x1000000000000000ULL},
    {"EmmcFormatStartAddr_GP1", &g_EmmcFormatStartAddr_GP1, 0x0},
    {"FormatLength_GP1", &g_EmmcFormatLength_GP1, 0x1000000000000000ULL},
    {"EmmcFormatStartAddr_UA", &g_EmmcFormatStartAddr_UA, 0x0},
    {"FormatLength_UA", &g_EmmcFormatLength_UA, 0x1000000000000000ULL},
};
