#include "params/dram_emi_keys.h"

const char* const kDramEmiKeys[kDramEmiWordCount] = {
    "emi-setting$emi-gen-a", "emi-setting$emi-gen-b", "emi-setting$emi-gen-c",
    "emi-setting$emi-gen-d", "emi-setting$emi-con-i", "emi-setting$emi-con-i-ext",
    "emi-setting$emi-con-j", "emi-setting$emi-con-k", "emi-setting$emi-con-l",
    "emi-setting$emi-con-m", "emi-setting$emi-con-n", "emi-setting$emi-del-a",
    "emi-setting$emi-del-b", "emi-setting$emi-del-c", "emi-setting$emi-del-d",
    "emi-setting$emi-del-e", "emi-setting$emi-del-f", "emi-setting$emi-del-g",
    "emi-setting$emi-del-h", "emi-setting$emi-del-i", "emi-setting$emi-del-j",
    "emi-setting$emi-arb-a", "emi-setting$emi-arb-b", "emi-setting$emi-arb-c",
    "emi-setting$emi-arb-d", "emi-setting$emi-arb-e", "emi-setting$emi-arb-f",
    "emi-setting$emi-arb-g", "emi-setting$emi-arb-h", "emi-setting$emi-arb-i",
};

uint32_t* DramEmiWord(EmiSetting& emi, size_t i) {
  uint32_t* const words[] = {
      &emi.m_emi_gen_a,     &emi.m_emi_gen_b, &emi.m_emi_gen_c, &emi.m_emi_gen_d, &emi.m_emi_con_i,
      &emi.m_emi_con_i_ext, &emi.m_emi_con_j, &emi.m_emi_con_k, &emi.m_emi_con_l, &emi.m_emi_con_m,
      &emi.m_emi_con_n,     &emi.m_emi_del_a, &emi.m_emi_del_b, &emi.m_emi_del_c, &emi.m_emi_del_d,
      &emi.m_emi_del_e,     &emi.m_emi_del_f, &emi.m_emi_del_g, &emi.m_emi_del_h, &emi.m_emi_del_i,
      &emi.m_emi_del_j,     &emi.m_emi_arb_a, &emi.m_emi_arb_b, &emi.m_emi_arb_c, &emi.m_emi_arb_d,
      &emi.m_emi_arb_e,     &emi.m_emi_arb_f, &emi.m_emi_arb_g, &emi.m_emi_arb_h, &emi.m_emi_arb_i,
  };
  static_assert(sizeof(words) / sizeof(words[0]) == kDramEmiWordCount);
  return words[i];
}

uint32_t DramEmiValue(const EmiSetting& emi, size_t i) {
  return *DramEmiWord(const_cast<EmiSetting&>(emi), i);
}
