/*
 * Gives the account screens one shared spelling for each localisation entry they look up. The
 * settings popup passes many of these to the localisation table, both to fill its labels and to
 * ready the same texts in advance. The constants hold lookup keys and not display text, so a
 * changed value has to match an entry in that table.
 */
#pragma once

// The localisation keys of the account screens.
struct QmZIDPopupTextKey {
  static constexpr const char* settingPopupKey = "setting_popup";
  static constexpr const char* loginKey = "sign_in";
  static constexpr const char* signupKey = "create_account";
  static constexpr const char* logoutKey = "sign_out";
  static constexpr const char* myaccountKey = "my_account";
  static constexpr const char* accountDetailsKey = "account_details";
  static constexpr const char* descLoginKey = "desc_sign_in";
  static constexpr const char* descContentLangKey = "desc_content_language";
  static constexpr const char* policyKey = "policy";
  static constexpr const char* termsKey = "terms_service";
  static constexpr const char* oslKey = "open_source_license";
  static constexpr const char* temrsPolicyKey = "terms_and_policy";
  static constexpr const char* termsPolicyAppKey = "terms_and_policy_app";
  static constexpr const char* agreeTermsAppKey = "agree_terms_app";
  static constexpr const char* agreeTermsKey = "agree_terms";
  static constexpr const char* agreePolicy = "agree_policy";
  static constexpr const char* readMoreKey = "read_more";
  static constexpr const char* checkKey = "check";
};
