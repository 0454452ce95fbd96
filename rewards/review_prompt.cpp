/*
 * Counts an evaluation in the saved record and decides from it whether to show the prompt.
 */
#include "rewards/review_prompt.h"

#include "rewards/reward_files.h"
#include "rewards/reward_records.h"

namespace Review_Prompt {

bool CHK_Visible(engine::Runtime& runtime) {
    Review_Data record;
    Read_Reward_File(runtime, FILE_NAME, record);
    record.m_Review_CHK += 1;
    bool show = false;
    // Counts 1 to 3 fail the test and 4 passes; m_Review_Done then blocks 5 and above.
    if (record.m_Review_CHK > CHECKS_BEFORE_PROMPT && record.m_Review_Done == 0) {
        record.m_Review_Done = 1;
        show = true;
    }
    Write_Reward_File(runtime, FILE_NAME, record);
    return show;
}

}  // namespace Review_Prompt
